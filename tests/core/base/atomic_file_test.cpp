#include "core/base/atomic_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <set>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "core/base/folder_lock.h"
#include "core/base/xml_file.h"
#include "core/platform/paths.h"
#include "test_folder.h"
#include "write_fault.h"

namespace tessera {
namespace {

TEST(AtomicFile, WritesANewFileAndReplacesAnOldOneWithoutLeftovers)
{
    TestFolder home;
    // A folder named in any script: Windows reaches it through its wide calls.
    const auto folder = home.makeFolder(u8"Kessel Süd Δ");
    const auto path = folder / "bank1.bin";
    ASSERT_TRUE(writeFileAtomically(path, std::string("\x00\x01\xFF", 3)).ok());
    EXPECT_EQ(readWholeFile(path), std::optional<std::string>(std::string("\x00\x01\xFF", 3)));

    ASSERT_TRUE(writeFileAtomically(path, "").ok());
    EXPECT_EQ(readWholeFile(path), std::optional<std::string>(""));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST(AtomicFile, FailedWriteGivesTheReasonAndKeepsTheOldFile)
{
    if (!readOnlyFoldersRefuseWrites()) {
        // A missing folder fails for everybody.
        TestFolder folder;
        const IoResult error = writeFileAtomically(folder.path() / "gone" / "x.xml", "new");
        ASSERT_FALSE(error.ok());
        EXPECT_FALSE(error.error().reason.empty());
        return;
    }
    TestFolder folder;
    const auto path = folder.write("x.xml", "old");
    std::filesystem::permissions(folder.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const IoResult error = writeFileAtomically(path, "new");
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    ASSERT_FALSE(error.ok());
    EXPECT_FALSE(error.error().reason.empty());
    EXPECT_EQ(readWholeFile(path), std::optional<std::string>("old"));
}

TEST(AtomicFile, ATargetThatIsAFolderIsRefusedAndKept)
{
    TestFolder folder;
    const auto target = folder.makeFolder("bank2.bin");
    folder.write("bank2.bin/keep", "x");
    const IoResult error = writeFileAtomically(target, "data");
    ASSERT_FALSE(error.ok());
    EXPECT_TRUE(std::filesystem::is_directory(target));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

std::set<std::string> namesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(utf8FromPath(entry.path().filename()));
    return names;
}

#ifndef _WIN32
// What stands at the name decides what a write does: a regular file is
// replaced keeping its permission bits, a link keeps pointing at the file it
// names, which is replaced, and anything else is refused and left alone.
TEST(AtomicFile, EachKindOfTargetIsWrittenOrRefusedAsItIs)
{
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        // Makes the target in the folder and gives the name to write.
        std::function<fs::path(const TestFolder&)> make;
        // The refusal's reason, or empty when the write goes ahead.
        std::string refused;
    } cases[] = {
        {"a private file",
         [](const TestFolder& folder) {
             const fs::path file = folder.write("private.csv", "old");
             ::chmod(file.c_str(), 0600);
             return file;
         },
         ""},
        {"a link to a file in another folder",
         [](const TestFolder& folder) {
             folder.write("real/target.csv", "old");
             fs::create_directory_symlink(folder.path() / "real", folder.path() / "linked");
             fs::create_symlink("../real/target.csv", folder.makeFolder("links") / "out.csv");
             return folder.path() / "links" / "out.csv";
         },
         ""},
        {"a link to a link",
         [](const TestFolder& folder) {
             folder.write("target.csv", "old");
             fs::create_symlink("target.csv", folder.path() / "one.csv");
             fs::create_symlink("one.csv", folder.path() / "two.csv");
             return folder.path() / "two.csv";
         },
         ""},
        {"a link to nothing yet",
         [](const TestFolder& folder) {
             fs::create_symlink("later.csv", folder.path() / "link.csv");
             return folder.path() / "link.csv";
         },
         ""},
        {"a FIFO",
         [](const TestFolder& folder) {
             const fs::path fifo = folder.path() / "pipe.csv";
             ::mkfifo(fifo.c_str(), 0600);
             return fifo;
         },
         "a FIFO, not a regular file"},
        {"a link to a folder",
         [](const TestFolder& folder) {
             fs::create_directory_symlink(folder.makeFolder("dir"), folder.path() / "dir.csv");
             return folder.path() / "dir.csv";
         },
         "a folder, not a file"},
        {"a link that loops",
         [](const TestFolder& folder) {
             fs::create_symlink("b.csv", folder.path() / "a.csv");
             fs::create_symlink("a.csv", folder.path() / "b.csv");
             return folder.path() / "a.csv";
         },
         "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        TestFolder folder;
        const fs::path name = c.make(folder);
        const fs::file_status before = fs::symlink_status(name);
        const IoResult result = writeFileAtomically(name, "new");
        if (!c.refused.empty()) {
            ASSERT_FALSE(result.ok()) << c.name;
            EXPECT_EQ(result.error().reason, c.refused) << c.name;
            EXPECT_EQ(result.error().file, name) << c.name;
            EXPECT_EQ(fs::symlink_status(name).type(), before.type()) << c.name;
            continue;
        }
        ASSERT_TRUE(result.ok()) << c.name << ": " << formatIoError(result.error());
        // The name is what it was (a link stays a link) and reads the new bytes.
        EXPECT_EQ(fs::symlink_status(name).type(), before.type()) << c.name;
        EXPECT_EQ(readWholeFile(name), std::optional<std::string>("new")) << c.name;
        if (fs::is_regular_file(fs::symlink_status(name))) {
            EXPECT_EQ(fs::status(name).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
                << c.name;
        }
    }
}

// A device node of the test's own: only root may make one.
TEST(AtomicFile, ADeviceIsNeverReplaced)
{
    if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    TestFolder folder;
    const std::filesystem::path device = folder.path() / "null.csv";
    // A container may deny device nodes to root as well.
    if (::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "no device node can be made here: " << std::generic_category().message(errno);
    }
    const IoResult result = writeFileAtomically(device, "new");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().reason, "a character device, not a regular file");
    EXPECT_TRUE(std::filesystem::is_character_file(std::filesystem::symlink_status(device)));
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"null.csv"});
}
#endif

using testing::WriteFault;

TEST(AtomicFile, FilesWrittenTogetherStayOldWhenAnyTemporaryFileFails)
{
    for (const WriteStep step : {WriteStep::CreateTemporary, WriteStep::WriteTemporary, WriteStep::SyncTemporary}) {
        TestFolder folder;
        const auto first = folder.write("first", "old 1");
        const auto second = folder.write("second", "old 2");
        const WriteFault full(WriteFault::failing(step, "second", ENOSPC));
        const FileToWrite files[] = {{first, "new 1"}, {second, "new 2"}};
        const FilesWritten written = writeFilesTogether(files);
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.replaced, 0u);
        EXPECT_EQ(written.result.error(), (IoError{second, "No space left on device", {}}));
        EXPECT_EQ(readWholeFile(first), std::optional<std::string>("old 1"));
        EXPECT_EQ(readWholeFile(second), std::optional<std::string>("old 2"));
        EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"first", "second"}));
    }
}

TEST(AtomicFile, AFailedSecondRenameSaysTheFirstFileIsReplaced)
{
    TestFolder folder;
    const auto first = folder.write("first", "old 1");
    const auto second = folder.write("second", "old 2");
    const WriteFault fault(WriteFault::failing(WriteStep::Rename, "second", EIO));
    const FileToWrite files[] = {{first, "new 1"}, {second, "new 2"}};
    const FilesWritten written = writeFilesTogether(files);
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.replaced, 1u);
    EXPECT_EQ(written.result.error().file, second);
    EXPECT_EQ(readWholeFile(first), std::optional<std::string>("new 1"));
    EXPECT_EQ(readWholeFile(second), std::optional<std::string>("old 2"));
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"first", "second"}));
}

TEST(AtomicFile, ALaterWriteRemovesTheLeftoversOfThatFileOnly)
{
    TestFolder folder;
    const auto target = folder.write("x.xml", "old");
    {
        // A write killed before its rename leaves its temporary file.
        const WriteFault kill(WriteFault::killing(WriteStep::Rename, "x.xml"));
        EXPECT_THROW((void)writeFileAtomically(target, "lost"), testing::SimulatedKill);
    }
    ASSERT_EQ(namesIn(folder.path()).size(), 2u);
    folder.write(".x.xml.0.tmp", "ours");
    folder.write(".x.xml.fedcba9876543210.tmp", "ours");
    const std::set<std::string> notOurs = {
        ".x.xml.tmp",        ".x.xml.12g.tmp", ".x.xml.1F.tmp",  "x.xml.12.tmp",
        ".x.xml.12.tmp.bak", ".y.xml.12.tmp",  ".x.xml.12.tmp1", ".x.xml.12345678901234567.tmp"};
    for (const std::string& name : notOurs) folder.write(name, "keep");
    folder.makeFolder(".x.xml.ab.tmp");

    ASSERT_TRUE(writeFileAtomically(target, "new").ok());
    std::set<std::string> expected = notOurs;
    expected.insert({"x.xml", ".x.xml.ab.tmp"});
    EXPECT_EQ(namesIn(folder.path()), expected);
    EXPECT_EQ(readWholeFile(target), std::optional<std::string>("new"));
}

#ifndef _WIN32
// The temporary file of a mode-600 file was made 0666 less the umask and
// narrowed only once written: for that while anybody could read the new bytes.
TEST(AtomicFile, APrivateFilesTemporaryFileIsPrivateFromItsCreation)
{
    TestFolder folder;
    const auto file = folder.write("private.xml", "old");
    ::chmod(file.c_str(), 0600);
    const mode_t umask = ::umask(022);
    std::optional<mode_t> whileWritten;
    {
        const WriteFault look([&](WriteStep step, const std::filesystem::path&) {
            for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
                struct stat info {};
                if (step == WriteStep::WriteTemporary && entry.path().extension() == ".tmp" &&
                    ::stat(entry.path().c_str(), &info) == 0) {
                    whileWritten = info.st_mode & 0777;
                }
            }
            return 0;
        });
        ASSERT_TRUE(writeFileAtomically(file, "new").ok());
    }
    ::umask(umask);
    EXPECT_EQ(whileWritten, std::optional<mode_t>(0600));
}

// A write that finished removed the temporary file of one still running, whose
// rename then failed: only the leftovers of processes that ended go.
TEST(AtomicFile, AFinishedWriteKeepsTheTemporaryFileOfAWriterStillRunning)
{
    TestFolder folder;
    const auto target = folder.write("x.xml", "old");
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_GT(ended, 0);
    ::waitpid(ended, nullptr, 0);
    const std::string running = ".x.xml." + std::to_string(::getppid()) + ".ab.tmp";
    const std::string leftover = ".x.xml." + std::to_string(ended) + ".ab.tmp";
    folder.write(running, "being written");
    folder.write(leftover, "left");
    ASSERT_TRUE(writeFileAtomically(target, "new").ok());
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"x.xml", running}));
}
#endif

// Files written together, the process stopped at every step as a kill or a
// power cut stops it: the next reader sees the whole old set or the whole new
// one, never new first files with old later ones; and nothing is left over.
TEST(AtomicFile, FilesWrittenTogetherAreWhollyOldOrWhollyNewWhereverTheWriterIsKilled)
{
    const std::vector<std::string> names = {"BACnet_Master_Access.xml", "CAN_Receive_Frames.xml",
                                            "CAN_Send_Frames.xml"};
    struct Kill {
        WriteStep step;
        std::string file;
        bool completed;
    };
    std::vector<Kill> kills;
    for (const WriteStep step : {WriteStep::CreateTemporary, WriteStep::WriteTemporary, WriteStep::SyncTemporary}) {
        for (const std::string& name : names) kills.push_back({step, name, false});
    }
    kills.push_back({WriteStep::SwitchJournal, std::string(kSwitchJournalName), false});
    for (const std::string& name : names) kills.push_back({WriteStep::Rename, name, true});
    kills.push_back({WriteStep::EndSwitch, std::string(kSwitchJournalName), true});
    for (const Kill& kill : kills) {
        SCOPED_TRACE("killed at step " + std::to_string(static_cast<int>(kill.step)) + " of " + kill.file);
        TestFolder folder;
        std::vector<FileToWrite> files;
        for (const std::string& name : names) {
            folder.write(name, "old " + name);
            files.push_back({folder.path() / name, {}});
        }
        const std::vector<std::string> fresh = {"new 1", "new 2", "new 3"};
        for (std::size_t i = 0; i < files.size(); ++i) files[i].bytes = fresh[i];
        {
            const WriteFault stop(WriteFault::killing(kill.step, kill.file));
            EXPECT_THROW((void)writeFilesTogether(files), testing::SimulatedKill);
        }
        // The next program to read the folder.
        pugi::xml_document unused;
        (void)loadXmlFile(folder.path() / "ParGen.xml", unused);
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(readWholeFile(files[i].path), kill.completed ? fresh[i] : "old " + names[i]) << names[i];
        }
        // The next write of the files removes what the killed one left.
        ASSERT_TRUE(writeFilesTogether(files).ok());
        std::set<std::string> expected(names.begin(), names.end());
        expected.insert(std::string(kLockFileName));
        std::set<std::string> found = namesIn(folder.path());
        found.insert(std::string(kLockFileName));
        EXPECT_EQ(found, expected);
    }
}

// The note comes with a copied folder and may be made by hand: it renames
// nothing but this program's temporary files over their own files in its
// folder, and goes once read.
TEST(AtomicFile, ASwitchNoteRenamesOnlyOurTemporaryFilesOverTheirOwnFiles)
{
    TestFolder folder;
    folder.write("a.xml", "old a");
    folder.write("b.xml", "old b");
    folder.write(".a.xml.1.ff.tmp", "new a");
    folder.write(".other.1.ff.tmp", "not for b");
    folder.write("outside.xml", "kept");
    folder.write(std::string(kSwitchJournalName), "tessera switch 1\n"
                                                  "a.xml\t.a.xml.1.ff.tmp\n"
                                                  "b.xml\t.other.1.ff.tmp\n"
                                                  "../outside.xml\t.a.xml.1.ff.tmp\n");
    // A line that names a path makes the whole note no note of ours.
    ASSERT_TRUE(completeInterruptedSwitch(folder.path()).ok());
    EXPECT_EQ(readWholeFile(folder.path() / "a.xml"), std::optional<std::string>("old a"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / kSwitchJournalName));

    folder.write(std::string(kSwitchJournalName), "tessera switch 1\n"
                                                  "a.xml\t.a.xml.1.ff.tmp\n"
                                                  "b.xml\t.other.1.ff.tmp\n");
    ASSERT_TRUE(completeInterruptedSwitch(folder.path()).ok());
    EXPECT_EQ(readWholeFile(folder.path() / "a.xml"), std::optional<std::string>("new a"));
    EXPECT_EQ(readWholeFile(folder.path() / "b.xml"), std::optional<std::string>("old b"));
    EXPECT_EQ(readWholeFile(folder.path() / "outside.xml"), std::optional<std::string>("kept"));
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"a.xml", "b.xml", ".other.1.ff.tmp", "outside.xml"}));
}

TEST(AtomicFile, OnlyAMissingFileIsMissingAndOddFilesAreNeverOpened)
{
    TestFolder folder;
    EXPECT_EQ(readFile(folder.path() / "none").status, FileRead::Status::Missing);

    folder.makeFolder("folder");
    folder.write("big", std::string(100, 'x'));
    struct Case {
        const char* name;
        std::size_t maxSize;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"folder", kAnySize, "a folder, not a file"},
        {"big", 99, "larger than 99 bytes"},
    };
#ifndef _WIN32
    // Windows has no FIFOs in the file system and lets only administrators make links.
    ASSERT_EQ(::mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(folder.path() / "none", folder.path() / "dangling");
    cases.push_back({"fifo", kAnySize, "a FIFO, not a regular file"});
    cases.push_back({"dangling", kAnySize, "a symbolic link to a file that does not exist"});
#endif
    for (const auto& c : cases) {
        const FileRead read = readFile(folder.path() / c.name, c.maxSize);
        EXPECT_EQ(read.status, FileRead::Status::Unreadable) << c.name;
        ASSERT_TRUE(read.error) << c.name;
        EXPECT_EQ(read.error->reason, c.reason) << c.name;
    }
#ifndef _WIN32
    EXPECT_EQ(readFile("/dev/zero", 49152).error->reason, "a character device, not a regular file");
#endif
    EXPECT_EQ(readFile(folder.path() / "big", 100).bytes, std::string(100, 'x'));
}

#ifdef _WIN32
TEST(AtomicFile, NamesTheSystemTakesForDevicesAreNeverRead)
{
    // Read as files, CON waits for console input and a serial port may
    // stream for ever: whatever the system maps to a device is refused.
    TestFolder folder;
    const std::string device = "a character device, not a regular file";
    const struct {
        std::filesystem::path file;
        std::string reason;
    } devices[] = {
        {folder.path() / "NUL", device},
        {folder.path() / "nul", device},
        {"CON", device},
        {"com1", device},
        {"Lpt9", device},
        // Taken as given by the name's rules; the opened handle tells.
        {R"(\\?\NUL)", device},
        {R"(\\.\NUL)", "not a regular file"},
    };
    for (const auto& c : devices) {
        const FileRead read = readFile(c.file);
        EXPECT_EQ(read.status, FileRead::Status::Unreadable) << c.file;
        ASSERT_TRUE(read.error) << c.file;
        EXPECT_EQ(read.error->reason, c.reason) << c.file;
    }
    // Windows 10 and Wine take these for devices too; Windows 11 for files,
    // which do not exist here.
    for (const char* name : {"NUL.txt", "con.log", "COM1", "com9.bin", "LPT1.xml", "aux", "PRN .csv"}) {
        const FileRead read = readFile(folder.path() / name);
        ASSERT_TRUE(read.error) << name;
        EXPECT_TRUE(read.error->reason == device || read.status == FileRead::Status::Missing) << name;
    }
    // Only the last element counts; names that merely look alike are files.
    EXPECT_EQ(readFile(folder.path() / "nul" / "Tessera.xml").status, FileRead::Status::Missing);
    for (const char* name : {"NULL.txt", "COM10", "CONFIG.xml", "nul_1", "LPT"}) {
        folder.write(name, name);
        EXPECT_EQ(readFile(folder.path() / name).bytes, name);
    }
}
#endif

} // namespace
} // namespace tessera
