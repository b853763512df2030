// The project file saved after each file of a run on a thread of its own:
// the file ends as the last project handed over, a save that fails is told
// and the next one writes, and an unchanged project is not written again.
#include <QDate>
#include <QDir>
#include <sys/stat.h>

#include "batch/project/cBatchFile.h"
#include "batch/run/project_saves.h"
#include "tests/batch/batch_test.h"

namespace vxtest {
namespace {

class ProjectSavesTest : public BatchTest {
public:
    cBatchFile project(int entries) const {
        cBatchFile p;
        p.BatchName = QStringLiteral("RUN.xml");
        p.setInDirectory(appPath(QStringLiteral("DATA")));
        p.setOutDirectory(appPath(QStringLiteral("DATA")));
        for (int k = 0; k < entries; ++k) p.Add_File(QStringLiteral("S%1.asc").arg(k), 0, 0, QStringLiteral("00/00/00"));
        return p;
    }
    static ino_t inode(const QString& path) {
        struct stat s {};
        return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? s.st_ino : 0;
    }
};

// Saves handed over faster than they are written: what the disk keeps is
// the last one, as Build writes it.
TEST_F(ProjectSavesTest, TheFileEndsAsTheLastProjectHandedOver) {
    cBatchFile p = project(300);
    const QString path = appPath(QStringLiteral("RUN.xml"));
    batchrun::ProjectSaves saves(path);
    for (int k = 0; k < p.Size(); ++k) {
        p.setCompleted(k, k % 7 == 3 ? int16_t{-1} : int16_t{1});
        p.setError(k, k % 7 == 3 ? int16_t{462} : int16_t{0});
        p.setRunDate(k, QStringLiteral("12/20/26"));
        EXPECT_TRUE(saves.save(p).isEmpty());
    }
    EXPECT_TRUE(saves.finish().isEmpty());
    p.Build(appPath(QStringLiteral("BUILT.xml")));
    EXPECT_EQ(read(QStringLiteral("RUN.xml")), read(QStringLiteral("BUILT.xml")));
    cBatchFile back;
    ASSERT_TRUE(back.Load(path));
    EXPECT_EQ(back.Completed(299), 1);
    EXPECT_EQ(back.Error(297), 462);
}

// The failure of a save reaches the run with Build's words; the old file
// stays, and the next save that can be written is.
TEST_F(ProjectSavesTest, ASaveThatFailsIsToldAndTheNextOneWrites) {
    cBatchFile p = project(3);
    const QString path = appPath(QStringLiteral("gone/RUN.xml"));
    batchrun::ProjectSaves saves(path);
    saves.save(p);
    const QStringList failures = saves.finish();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith(QStringLiteral("Error #75: Path/File access error: the project file ") + path +
                                       QStringLiteral(" could not be written (")))
        << failures[0].toStdString();
    EXPECT_FALSE(exists(QStringLiteral("gone/RUN.xml")));
    QDir().mkpath(appPath(QStringLiteral("gone")));
    EXPECT_TRUE(saves.save(p).isEmpty()) << "told once";
    EXPECT_TRUE(saves.finish().isEmpty());
    EXPECT_EQ(read(QStringLiteral("gone/RUN.xml")), p.fileText());
}

// A project saved again unchanged (a file that ends as it stood) leaves the
// file alone; a change is written.
TEST_F(ProjectSavesTest, AnUnchangedProjectIsNotWrittenAgain) {
    cBatchFile p = project(4);
    const QString path = appPath(QStringLiteral("RUN.xml"));
    batchrun::ProjectSaves saves(path);
    saves.save(p);
    saves.finish();
    const ino_t first = inode(path);
    ASSERT_NE(first, ino_t{0});
    saves.save(p);
    saves.finish();
    EXPECT_EQ(inode(path), first);
    p.setCompleted(2, 1);
    saves.save(p);
    saves.finish();
    EXPECT_NE(inode(path), first);
    EXPECT_EQ(read(QStringLiteral("RUN.xml")), p.fileText());
}

}  // namespace
}  // namespace vxtest
