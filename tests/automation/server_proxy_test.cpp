// The server proxies with a stand-in host: the members through a real
// process at their bounds, the event once per run, and a host that dies,
// hangs or answers badly.
#include <gtest/gtest.h>

#include <signal.h>

#include <QDir>
#include <QFile>

#include "platform/automation/CreateObject.h"
#include "platform/automation/clVAZEvav.h"
#include "platform/automation/clZODOdedur.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"
#include "tests/platform/qt_app.h"
#include "tests/support/run_folder.h"

namespace {

using automation::clVAZEvav;
using automation::clZODOdedur;


// The error number of `call`, 0 when it succeeds.
template <typename Call>
int errorOf(Call call) {
    // Catches forms::RuntimeError and nothing else, so an exception of another type leaves the
    // helper and fails the test instead of passing for an error number.
    try {
        call();
    } catch (const forms::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

class ServerProxy : public ::testing::Test {
protected:
    void SetUp() override {
        vxtest::qtApp();
        // Cleared before the test as well as after it, so that a value in the environment the
        // tests were started from cannot change the host's behaviour.
        qunsetenv("VX_ECHO_HOST");
    }
    void TearDown() override { qunsetenv("VX_ECHO_HOST"); }

    // An engine object on the stand-in host, counting its events.
    std::unique_ptr<clZODOdedur> engine() {
        // The macro VX_ECHO_HOST holds the host's path, while the quoted "VX_ECHO_HOST" is the
        // environment variable that sets its behaviour. The two share nothing but the name.
        auto e = std::make_unique<clZODOdedur>(QStringLiteral(VX_ECHO_HOST));
        // The lambda holds `this`. That works because a test's engine is a local of the test body
        // and is destroyed before the fixture that owns the counter.
        QObject::connect(e.get(), &clZODOdedur::EngineReady, [this] { ++ready; });
        e->setRunFolder(QString::fromStdString(run.path()));
        return e;
    }

    vxtest::RunFolder run;
    // Shared by all objects that engine() makes, so a test that builds a new object per case sets
    // it back to 0 first.
    int ready = 0;
};

TEST_F(ServerProxy, EngineMembersRoundTripThroughTheHostAtTheirBounds) {
    auto e = engine();
    // 150 series of 10,000 observations with 600 forecasts.
    clZODOdedur::Reals hist((10000 + 600) * 150);
    // The values run from -1,000,000 to about -772,857 in sevenths, few of them exact in binary.
    // The exact comparison below would therefore show a conversion through float or rounded text.
    for (std::size_t i = 0; i < hist.size(); ++i) hist[i] = static_cast<double>(i) / 7.0 - 1e6;
    // 1e-300 is too small for a float and would come back as 0 if a value were narrowed on the
    // way. The 1800 forecasts are three blocks of 600.
    clZODOdedur::Reals fut(600 * 150, -0.5), fc(1800, 2.25), fitted(10600, 1e-300), adjusted(10000, 3.0);
    // The equation lines are 80 blanks each, so trimming anywhere on the way would make the
    // comparison fail.
    clZODOdedur::Texts names(150), lines(2250, std::string(60, 'm')), equations(400, std::string(80, ' '));
    for (int i = 0; i < 150; ++i) names[i] = "SERIES " + std::to_string(i + 1);
    clZODOdedur::Int16s types(150, 3), props{150, 12, 1949, 1, 10000, 600, 0, 600};
    e->setHistData(hist);
    e->setFutData(fut);
    e->setForecasts(fc);
    e->setFittedValues(fitted);
    e->setResiduals(fitted);
    e->setAdjustedValues(adjusted);
    e->setDataName(names);
    e->setModelLines(lines);
    e->setEquationLines(equations);
    e->setDataType(types);
    e->setDataProp(props);
    e->setObjectives({-32768, 0, 32767});
    e->setXinterv(clZODOdedur::Reals(745, 4.0));
    e->setStatistics(clZODOdedur::Reals(20, 5.0));
    e->setRetData(clZODOdedur::Reals(52 * 150, 6.0));
    e->setModelP(clZODOdedur::Int16s(20, 9));
    e->setLargeEngine(true);
    e->setCaller(2);
    e->Run();
    EXPECT_EQ(e->ReturnCode(), 0);
    // The event and the end of the process are two things: a host may live on after its answer.
    // The wait covers both, so nothing is still running when the members are compared.
    ASSERT_TRUE(vxtest::waitUntil([&] { return ready > 0 && !e->running(); }, 20000)) << e->failure().toStdString();
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(e->HistData(), hist);
    EXPECT_EQ(e->FutData(), fut);
    EXPECT_EQ(e->Forecasts(), fc);
    EXPECT_EQ(e->FittedValues(), fitted);
    EXPECT_EQ(e->AdjustedValues(), adjusted);
    EXPECT_EQ(e->DataName(), names);
    EXPECT_EQ(e->ModelLines(), lines);
    EXPECT_EQ(e->EquationLines(), equations);
    EXPECT_EQ(e->DataProp(), props);
    EXPECT_EQ(e->Objectives(), (clZODOdedur::Int16s{-32768, 0, 32767}));
    EXPECT_TRUE(e->LargeEngine());
    // The host ran in the run folder.
    EXPECT_EQ(QDir(e->RunFolder()).canonicalPath(), QDir(QString::fromStdString(run.path())).canonicalPath());
}

TEST_F(ServerProxy, EachRunRaisesTheEventOnceAndOnlyThenTellsTheCode) {
    qputenv("VX_ECHO_HOST", "code");
    auto e = engine();
    for (int runs = 1; runs <= 2; ++runs) {
        e->Run();
        // In the second round this also shows that Run has cleared the 7 left by the first one.
        EXPECT_EQ(e->ReturnCode(), 0) << "before the end of run " << runs;
        ASSERT_TRUE(vxtest::waitUntil([&] { return ready == runs && !e->running(); }, 20000));
        EXPECT_EQ(e->ReturnCode(), 7);
    }
    EXPECT_EQ(ready, 2);
}

TEST_F(ServerProxy, ARunRightAfterTheEventWaitsForTheLastHostToEnd) {
    qputenv("VX_ECHO_HOST", "linger");
    auto e = engine();
    for (int runs = 1; runs <= 2; ++runs) {
        e->Run();
        // Waits for the event alone and not for running() to turn false. The first host sleeps a
        // second after writing its answer, so the next Run can meet a process that is still alive.
        ASSERT_TRUE(vxtest::waitUntil([&] { return ready == runs; }, 20000)) << e->failure().toStdString();
        EXPECT_EQ(e->ReturnCode(), 0);
    }
    EXPECT_TRUE(e->waitForEnd(20000));
    EXPECT_TRUE(e->failure().isEmpty()) << e->failure().toStdString();
}

TEST_F(ServerProxy, MembersBeyondTheirBoundsAreRefused) {
    auto e = engine();
    // Each refused array is one element over its limit: 4 for 3, 1801 for 1800, 151 for 150. The
    // error comes from the setter itself, without a Run, and the last line shows that the full
    // 1800 is accepted.
    EXPECT_EQ(errorOf([&] { e->setObjectives(clZODOdedur::Int16s(4)); }), 9);
    EXPECT_EQ(errorOf([&] { e->setForecasts(clZODOdedur::Reals(1801)); }), 9);
    EXPECT_EQ(errorOf([&] { e->setDataName(clZODOdedur::Texts(151)); }), 9);
    EXPECT_EQ(errorOf([&] { e->setForecasts(clZODOdedur::Reals(1800)); }), 0);
}

TEST_F(ServerProxy, AHostKilledMidRunMakesEveryCallFailWith462) {
    qputenv("VX_ECHO_HOST", "hang");
    auto e = engine();
    // Gives the object forecasts before the run, so that the read below fails although there was
    // something to read.
    e->setForecasts(clZODOdedur::Reals(1800));
    e->Run();
    // The wait must succeed before the kill: a process id of 0 would send the signal to the test's
    // own process group.
    ASSERT_TRUE(vxtest::waitUntil([&] { return e->hostPid() > 0; }, 20000));
    ::kill(static_cast<pid_t>(e->hostPid()), SIGKILL);
    ASSERT_TRUE(vxtest::waitUntil([&] { return !e->failure().isEmpty(); }, 20000));
    EXPECT_EQ(e->failure(), QStringLiteral("the server process has gone (ended by signal 9)"));
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(errorOf([&] { e->ReturnCode(); }), 462);
    EXPECT_EQ(errorOf([&] { e->Forecasts(); }), 462);
    // An empty array is within the bounds, so the error here comes from the lost host and not from
    // the size check.
    EXPECT_EQ(errorOf([&] { e->setForecasts({}); }), 462);
    EXPECT_EQ(errorOf([&] { e->Run(); }), 462);
}

TEST_F(ServerProxy, EndingTheHostEndsOnlyOurProcess) {
    qputenv("VX_ECHO_HOST", "hang");
    auto a = engine();
    auto b = engine();
    a->Run();
    b->Run();
    ASSERT_TRUE(vxtest::waitUntil([&] { return a->hostPid() > 0 && b->hostPid() > 0; }, 20000));
    EXPECT_NE(a->hostPid(), b->hostPid());
    // Both hosts wait for ever, so neither ends by itself. The state is read without a wait
    // afterwards, which means endHost must have finished its work when it returns.
    a->endHost();
    EXPECT_FALSE(a->running());
    EXPECT_TRUE(b->running());
    EXPECT_EQ(errorOf([&] { a->ReturnCode(); }), 462);
    EXPECT_EQ(errorOf([&] { b->ReturnCode(); }), 0);
}

TEST_F(ServerProxy, ATruncatedOrMalformedResultIsRefused) {
    const struct {
        const char* how;
        const char* failure;
    } cases[] = {
        {"truncate", "the server process has gone; its result was truncated"},
        {"garbage", "the host sent a malformed result: not a server message"},
        {"nan", "the host sent a malformed result: a forecast that is not a number"},
    };
    for (const auto& c : cases) {
        qputenv("VX_ECHO_HOST", c.how);
        ready = 0;
        auto e = engine();
        // Makes the reply long enough that its first half holds the whole header and breaks off
        // among the members.
        e->setModelLines(clZODOdedur::Texts(2250, "x"));
        e->Run();
        ASSERT_TRUE(vxtest::waitUntil([&] { return !e->failure().isEmpty() && !e->running(); }, 20000)) << c.how;
        EXPECT_EQ(e->failure().toStdString(), c.failure);
        EXPECT_EQ(ready, 0) << c.how;
        EXPECT_EQ(errorOf([&] { e->ModelLines(); }), 462) << c.how;
    }
}

TEST_F(ServerProxy, ARunFolderTheEntryCannotTakeEndsTheRunWithAMessage) {
    const std::string tooLong = run.path() + "/" + std::string(70, 'f');
    // The folder is created, so its length is the one reason left to refuse it. Seventy characters
    // exceed 64 whatever the run folder's own path is.
    QDir().mkpath(QString::fromStdString(tooLong));
    const struct {
        std::string folder;
        std::string message;
    } cases[] = {
        {tooLong, "THE RUN FOLDER IS LONGER THAN 64 CHARACTERS: " + tooLong},
        {run.path() + "/absent", "THE RUN FOLDER COULD NOT BE ENTERED: " + run.path() + "/absent"},
    };
    for (const auto& c : cases) {
        ready = 0;
        auto e = engine();
        e->setRunFolder(QString::fromStdString(c.folder));
        e->setModelLines(clZODOdedur::Texts(2250));
        e->Run();
        EXPECT_EQ(e->hostPid(), 0) << "no host for " << c.folder;
        // The event must not fire inside Run, or a caller would get the end of a run before its
        // own call had returned.
        EXPECT_EQ(ready, 0) << "the end comes after Run has returned";
        ASSERT_TRUE(vxtest::waitUntil([&] { return ready == 1; }, 20000));
        EXPECT_EQ(e->ReturnCode(), 2993);
        // The refusal arrives like a result: the event, a code other than 0, and the text in the
        // first model line. The number of lines stays at 2250.
        EXPECT_EQ(e->ModelLines().at(0), c.message);
        EXPECT_EQ(e->ModelLines().size(), 2250u);
    }
}

TEST_F(ServerProxy, LightServerRaisesLiteReadyWithTheCode) {
    qputenv("VX_ECHO_HOST", "code");
    clVAZEvav lite(QStringLiteral(VX_ECHO_HOST));
    // The light server passes its code as the event's argument, so the codes are collected here
    // instead of being read from the object.
    std::vector<int> codes;
    QObject::connect(&lite, &clVAZEvav::LiteReady, [&](std::int16_t code) { codes.push_back(code); });
    const clVAZEvav::Reals history(1500000, 1.25);
    lite.setRunFolder(QString::fromStdString(run.path()));
    lite.setHistData(history);
    lite.setFutData(clVAZEvav::Reals(90000, 2.0));
    lite.setModel(clVAZEvav::Texts(1500, "model line"));
    lite.setModelP(clVAZEvav::Int16s(20, 1));
    lite.setForecasts(clVAZEvav::Reals(1800, 3.0));
    lite.setCaller(2);
    lite.Run();
    ASSERT_TRUE(vxtest::waitUntil([&] { return !codes.empty() && !lite.running(); }, 20000));
    EXPECT_EQ(codes, std::vector<int>{7});
    EXPECT_EQ(lite.HistData(), history);
    EXPECT_EQ(lite.Forecasts(), clVAZEvav::Reals(1800, 3.0));
}

TEST_F(ServerProxy, CreateObjectKnowsTheTwoServersAndTheirHosts) {
    // The run folder is empty at this point, so even a known name finds no host. The links made
    // below supply them.
    forms::App().Path = QString::fromStdString(run.path());
    EXPECT_EQ(errorOf([] { automation::CreateObject(QStringLiteral("ZODOdedur.clZODOdedur")); }), 429)
        << "no host in the application folder";
    for (const char* host : {"zododedur", "vazevav"})
        QFile::link(QStringLiteral(VX_ECHO_HOST), QString::fromStdString(run.file(host)));
    // The hosts are in place by now, so this failure comes from the unknown name.
    EXPECT_EQ(errorOf([] { automation::CreateObject(QStringLiteral("Other.clOther")); }), 429);
    auto engine = automation::CreateObject(QStringLiteral("ZODOdedur.clZODOdedur"));
    EXPECT_EQ(engine->progId(), QStringLiteral("ZODOdedur.clZODOdedur"));
    EXPECT_EQ(errorOf([&] { automation::as<clVAZEvav>(std::move(engine)); }), 13);
    auto lite = automation::as<clVAZEvav>(automation::CreateObject(QStringLiteral("VAZEvav.clVAZEvav")));
    EXPECT_EQ(lite->progId(), QStringLiteral("VAZEvav.clVAZEvav"));
}

}  // namespace

namespace {

// Waiting for the end of a run returns with the run's end, whichever way it
// ends, and only at the limit while the host still runs.
TEST_F(ServerProxy, WaitingForTheEndReturnsWithTheEndOfTheRun) {
    struct Case {
        const char* how;  // the stand-in host's behaviour
        bool ends;
    } cases[] = {{"", true}, {"truncate", true}, {"hang", false}};
    for (const Case& c : cases) {
        qputenv("VX_ECHO_HOST", c.how);
        ready = 0;
        auto e = engine();
        e->setForecasts(clZODOdedur::Reals(1800));
        e->Run();
        // The hanging host gets 300 ms because the full limit has to run out; the others return as
        // soon as they end.
        EXPECT_EQ(e->waitForEnd(c.ends ? 20000 : 300), c.ends) << c.how;
        EXPECT_EQ(e->running(), !c.ends) << c.how;
        // Just the empty mode raises the event. A truncated result ends the run through failure(),
        // and the hanging host has not answered.
        EXPECT_EQ(ready, *c.how ? 0 : 1) << c.how;
        // For the hanging host the wait gives false again, and !c.ends lets that pass.
        EXPECT_TRUE(e->waitForEnd(0) || !c.ends) << "a second wait after the end returns at once";
    }
    // A refused run ends as well: its event comes after Run has returned.
    qunsetenv("VX_ECHO_HOST");
    ready = 0;
    auto e = engine();
    e->setRunFolder(QString::fromStdString(run.path()) + QStringLiteral("/missing"));
    e->Run();
    EXPECT_TRUE(e->waitForEnd(20000));
    EXPECT_EQ(ready, 1);
}

}  // namespace
