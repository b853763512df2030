#include "common/foundation/Log.h"
#include "platform/forms/runtime_error.h"
#include "platform/sys/clock.h"
#include "tests/foundation/foundation_test.h"

namespace {

using Foundation = vxtest::FoundationTest;

class FixedClock {
public:
    explicit FixedClock(const QDateTime& t) : time(t) {
        sys::setClock([this] { return time; });
    }
    ~FixedClock() { sys::setClock({}); }
    QDateTime time;
};

QDateTime at(int hour, int minute, int second) { return QDateTime(QDate(2024, 3, 5), QTime(hour, minute, second)); }

TEST_F(Foundation, TwoStartsOfOneDayShareTheDaysFile) {
    FixedClock clock(at(9, 5, 7));
    const std::string stars(47, '*');
    {
        Log log;
        log.CreateFile(appFolder(), QStringLiteral("velx"));
        log.WriteHeader();
        log.WriteLine(QStringLiteral("vxmain,Main,Entering Main"));
        clock.time = at(17, 30, 0);
        log.WriteFooter();
        log.CloseFile();
    }
    clock.time = at(18, 0, 59);
    {
        Log log;
        log.CreateFile(appFolder() + QLatin1Char('/'), QStringLiteral("velx"));
        log.WriteHeader();
        log.WriteLine(QStringLiteral("vxmain,Main,Checking for PrevInstance"));
    }  // destroyed without a footer: the file is closed all the same
    const std::vector<std::string> expected{stars,
                                            "START velx ON 2024-03-05 09:05:07",
                                            stars,
                                            " ",
                                            " ",
                                            "vxmain,Main,Entering Main",
                                            " ",
                                            " ",
                                            stars,
                                            "END velx ON 2024-03-05 17:30:00",
                                            stars,
                                            stars,
                                            "START velx ON 2024-03-05 18:00:59",
                                            stars,
                                            " ",
                                            " ",
                                            "vxmain,Main,Checking for PrevInstance"};
    EXPECT_EQ(vxtest::readLines(run.file("2024-03-05.txt")), expected);
    EXPECT_EQ(vxtest::readFile(run.file("2024-03-05.txt")).substr(0, 49), stars + "\r\n");
    EXPECT_EQ(QDir(appFolder()).entryList(QDir::Files).size(), 1);
}

TEST_F(Foundation, TraceLogRecordsWritingWhileClosed) {
    Log log;
    log.WriteLine(QStringLiteral("lost"));
    EXPECT_EQ(log.Error().Number(), 1000);
    EXPECT_EQ(log.Error().Description(), QStringLiteral("No file has been assigned"));
    Log other;
    other.CloseFile();
    EXPECT_EQ(other.Error().Number(), 1000);
    EXPECT_TRUE(QDir(appFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(Foundation, TraceLogInAFolderWithoutWriteAccessRaisesAccessError) {
    try {
        Log log;
        log.CreateFile(appFolder() + QStringLiteral("/missing/folder"), QStringLiteral("velx"));
        FAIL() << "no error";
    } catch (const forms::RuntimeError& e) {
        EXPECT_EQ(e.number(), forms::ERR_PATH_FILE_ACCESS);
    }
}

}  // namespace
