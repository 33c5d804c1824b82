/*
 * Checks how small files reach the disk: the Prefs store of integers by key, the FileWriter that
 * takes changes one after another, and the functions that replace, read and append to single
 * files. Every test works in a TempDir and brings the real file system into some state, such as a
 * write cut short, a FIFO in a file's place or a process killed while writing. It then compares
 * what the call returned with what is on the disk. Where messages matter, Log::Count is taken
 * before the step under test, so that older messages do not satisfy the check.
 */
#include "engine/TempDir.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Prefs.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using engine::Log;
using engine::Prefs;
using enginetest::TempDir;

namespace {

// A file that cannot be read gives a marker text, so a comparison fails with a readable message
// instead of an exception from an empty optional.
std::string Slurp(const std::filesystem::path& file) { return engine::ReadFile(file).value_or("<missing>"); }

/// Files in `dir` other than the ones named.
std::vector<std::string> OtherFiles(const std::filesystem::path& dir, const std::vector<std::string>& expected) {
    std::vector<std::string> others;
    // Only the folder's own entries are seen, subfolders by name and not by content. Their order
    // is unspecified, so a caller that expects several names must sort them.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) others.push_back(name);
    }
    return others;
}

/// Lowers the file size limit for the scope, so that writes fail with EFBIG the way a full disk fails them.
class FileSizeLimit {
public:
    // The limit belongs to the whole process, so it also stops writes made by other threads while
    // the object lives. Keep the scope down to the write that has to fail.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_saved);
        // Going past the limit raises SIGXFSZ, which ends the process by default. Once it is
        // ignored, the write call returns an error instead, so this must come before the limit is
        // lowered.
        _savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _saved;
        // Only the soft limit is lowered. The hard one stays as it was, because an ordinary
        // process could not raise it again in the destructor.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back up before the handler is restored, so no write can meet the low
        // limit while the signal is deadly again.
        setrlimit(RLIMIT_FSIZE, &_saved);
        std::signal(SIGXFSZ, _savedHandler);
    }

private:
    rlimit _saved{};
    void (*_savedHandler)(int) = nullptr;
};

} // namespace

TEST(Prefs, ValuesSurviveReopeningAndEveryChangeIsOnDisk) {
    TempDir dir;
    std::filesystem::path file = dir / "prefs.json";
    {
        Prefs prefs(file);
        EXPECT_TRUE(prefs.All().empty());
        // The second argument comes back for a key that is not there, here 7 from an empty store.
        EXPECT_EQ(prefs.GetInt("FIRST_OPEN_FLAG", 7), 7);
        prefs.SetInt("FIRST_OPEN_FLAG", 1);
        prefs.SetInt("CPE_CLEAR_12", -3);
        prefs.SetInt("LAST_PLAYED_STAGE", 2147483647);
        // Written through at once: the file already holds the values without any Save.
        EXPECT_EQ(nlohmann::json::parse(Slurp(file)),
                  nlohmann::json({{"FIRST_OPEN_FLAG", 1}, {"CPE_CLEAR_12", -3}, {"LAST_PLAYED_STAGE", 2147483647}}));
    }
    // A second store on the same path has only the file to go by, so these values must have come
    // from the disk.
    Prefs reopened(file);
    EXPECT_EQ(reopened.GetInt("FIRST_OPEN_FLAG"), 1);
    EXPECT_EQ(reopened.GetInt("CPE_CLEAR_12"), -3);
    EXPECT_EQ(reopened.GetInt("LAST_PLAYED_STAGE"), 2147483647);
    EXPECT_TRUE(reopened.HasKey("CPE_CLEAR_12"));

    reopened.DeleteKey("CPE_CLEAR_12");
    // The check opens a fresh store while the first is still alive, which shows that the deletion
    // was written at once and not when the store closed.
    EXPECT_FALSE(Prefs(file).HasKey("CPE_CLEAR_12"));
    reopened.DeleteAll();
    EXPECT_TRUE(Prefs(file).All().empty());
    EXPECT_EQ(OtherFiles(dir.Path(), {"prefs.json"}), std::vector<std::string>{});
}

TEST(Prefs, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"not JSON", "this is not json"},
        {"cut off", "{\"FIRST_OPEN_FLAG\": 1, \"SOUND"},
        {"not an object", "[1, 2, 3]"},
        {"a key that is no text", "{\"A\": 1, 2: 3}"},
        {"text after the object", "{\"A\": 1} {}"},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::path file = dir.Write("prefs.json", c.text);
        // The first number is already taken, so the store has to find the next free one, broken-2,
        // for the file it sets aside.
        dir.Write("prefs.json.broken-1", "an older broken file");
        std::size_t from = Log::Count();

        Prefs prefs(file);
        EXPECT_TRUE(prefs.All().empty());
        EXPECT_TRUE(Log::Contains("unreadable preferences " + file.string(), from));
        // Its text is kept, and an older one is not overwritten.
        EXPECT_EQ(Slurp(dir / "prefs.json.broken-2"), c.text);
        EXPECT_EQ(Slurp(dir / "prefs.json.broken-1"), "an older broken file");
        // Setting the bad file aside must leave a store that still works: the next change creates
        // a good prefs.json under the old name.
        prefs.SetInt("SOUND_SETTING", 1);
        EXPECT_EQ(Prefs(file).GetInt("SOUND_SETTING"), 1);
    }
}

// One value the store cannot hold costs that key only: the resume point and the music switch beside it
// are kept.
TEST(Prefs, AValueThatIsNotAnIntegerDropsOnlyItsKey) {
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"null", "null"},
        {"fraction", "0.5"},
        {"boolean", "true"},
        {"just past int", "2147483648"},
        {"just below int", "-2147483649"},
        {"text", "\"2\""},
        {"list", "[1]"},
        {"object", "{\"a\": 1}"},
        // Values the parser itself refuses, which used to cost the whole store.
        {"number past double", "1e400"},
        {"negative number past double", "-1e400"},
        {"nesting past the bound", "[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]"},
        {"not JSON at all", "nonsense"},
        {"a string with a brace and a comma", "\"},{\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The value is pasted in as raw text between good keys. Those after it show that reading
        // picks up again at the right comma, even when the value is a string such as "},{" that
        // holds a brace and a comma itself. The last key holds the lowest int, which still fits,
        // while -2147483649 among the cases is one too low.
        const std::filesystem::path file =
            dir.Write("prefs.json", std::string(R"({"FIRST_OPEN_FLAG": 1, "LAST_PLAYED_STAGE": 4, "BAD": )") + c.value +
                                        R"(, "SOUND_SETTING": 0, "LAST_PLAYED_SECTION": -2147483648})");
        const std::size_t from = Log::Count();

        Prefs prefs(file);
        EXPECT_EQ(prefs.All(), (std::map<std::string, int>{{"FIRST_OPEN_FLAG", 1},
                                                           {"LAST_PLAYED_STAGE", 4},
                                                           {"SOUND_SETTING", 0},
                                                           {"LAST_PLAYED_SECTION", -2147483648}}));
        EXPECT_TRUE(Log::Contains("\"BAD\"", from));
        EXPECT_TRUE(Log::Contains("the key is dropped", from));
        // Dropping one key does not set the file aside: no broken copy appears, unlike for text
        // that is unreadable as a whole.
        EXPECT_EQ(OtherFiles(dir.Path(), {"prefs.json"}), std::vector<std::string>{});
    }
}

// A kill in the middle of a write leaves its temporary file beside the store; the next start removes it.
TEST(Prefs, TemporaryFilesOfAnInterruptedWriteAreRemovedAtStart) {
    TempDir dir;
    const std::filesystem::path file = dir.Write("prefs.json", R"({"SOUND_SETTING": 1})");
    // This leftover holds 0 where the store holds 1, so the check below would notice if its text
    // were taken for the store's.
    dir.Write("prefs.json.tmp-4242-0", R"({"SOUND_SETTING": 0, "FIR)");
    dir.Write("prefs.json.tmp-4243-7", "");
    // Only names that start with the store's own file name may be cleaned up; another file's
    // temporary stays, and so does a broken copy.
    dir.Write("save.json.tmp-4242-1", "not the store's");
    dir.Write("prefs.json.broken-1", "kept");

    Prefs prefs(file);
    EXPECT_EQ(prefs.GetInt("SOUND_SETTING"), 1);
    std::vector<std::string> left = OtherFiles(dir.Path(), {"prefs.json"});
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"prefs.json.broken-1", "save.json.tmp-4242-1"}));
}

TEST(Prefs, MissingFileIsAnEmptyStoreWithoutWarning) {
    TempDir dir;
    std::size_t from = Log::Count();
    Prefs prefs(dir / "prefs.json");
    EXPECT_TRUE(prefs.All().empty());
    // An equal count means that nothing at all was logged, not just no warning.
    EXPECT_EQ(Log::Count(), from);
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
}

// A process killed in the middle of writing must leave a file that is one complete state: every key
// present, the first ones at the new value and the rest at the old one.
TEST(Prefs, KillDuringWritesLeavesACompleteOldOrNewState) {
    constexpr int KEYS = 1500;
    auto key = [](int i) { return "play_" + std::to_string(i) + "_0"; };
    TempDir dir;
    std::filesystem::path file = dir / "prefs.json";
    nlohmann::json zeros = nlohmann::json::object();
    for (int i = 0; i < KEYS; ++i)
        zeros[key(i)] = 0;
    Log::SetEcho(false);
    int roundsWithWrites = 0;
    for (int round = 1; round <= 12; ++round) {
        // Every other round writes from the store's own thread, as the game does.
        const bool background = round % 2 == 0;
        SCOPED_TRACE("round " + std::to_string(round) + (background ? ", in the background" : ""));
        // Each round starts again from a complete file of zeros, so what the round before left
        // behind cannot influence the result.
        ASSERT_TRUE(engine::WriteFileAtomic(file, zeros.dump()));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this block: it writes until it is killed, so it does not run on
        // into the rest of the test. The store is opened after the fork because only the calling
        // thread lives on in a child, and a writing thread started earlier would be missing there.
        if (child == 0) {
            Prefs prefs(file);
            if (background) prefs.WriteInBackground();
            // Keys are set in ascending order, one whole pass for each value. If the last state
            // written follows key 699 in pass 3, keys 0 to 699 hold 3 and the rest still hold 2.
            for (int value = 1;; ++value) {
                for (int i = 0; i < KEYS; ++i)
                    prefs.SetInt(key(i), value);
            }
        }
        // The wait grows from 27 ms in round 1 to 104 ms in round 12, so the kills land at
        // different points of the writing.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 7 * round));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // With exceptions turned off, a text that does not parse gives a discarded value, which
        // fails the is_object check below.
        nlohmann::json doc = nlohmann::json::parse(Slurp(file), nullptr, false);
        ASSERT_TRUE(doc.is_object()) << "prefs.json does not parse after a kill";
        ASSERT_EQ(doc.size(), static_cast<std::size_t>(KEYS));
        // Key 0 is the first to change in a pass, so it carries the newest value in the file. If
        // it is still 0, no change reached the disk in this round; then all keys must be equal and
        // the loop over the rest has nothing to check.
        int first = doc[key(0)].get<int>();
        if (first > 0) ++roundsWithWrites;
        int boundary = 0;
        while (boundary < KEYS && doc[key(boundary)].get<int>() == first)
            ++boundary;
        for (int i = boundary; i < KEYS; ++i)
            ASSERT_EQ(doc[key(i)].get<int>(), first - 1) << key(i);
        EXPECT_EQ(Prefs(file).All().size(), static_cast<std::size_t>(KEYS));
    }
    Log::SetEcho(true);
    EXPECT_GT(roundsWithWrites, 0) << "the child never got to write; the test proved nothing";
}

TEST(Prefs, FailedWriteKeepsTheOldFileAndTheValueInMemory) {
    TempDir dir;
    std::filesystem::path file = dir / "prefs.json";
    Prefs prefs(file);
    prefs.SetInt("FIRST_OPEN_FLAG", 1);
    std::string before = Slurp(file);
    std::size_t from = Log::Count();
    {
        // The store's JSON with either key in it is longer than 8 bytes, so this write cannot
        // complete.
        FileSizeLimit limit(8);
        prefs.SetInt("SOUND_SETTING", 0);
    }
    EXPECT_TRUE(Log::Contains("could not write " + file.string(), from));
    EXPECT_EQ(Slurp(file), before);
    // The default of 5 tells a stored 0 from a key that was lost.
    EXPECT_EQ(prefs.GetInt("SOUND_SETTING", 5), 0);
    EXPECT_EQ(OtherFiles(dir.Path(), {"prefs.json"}), std::vector<std::string>{});
    // The next change that can be written carries the one that could not.
    prefs.SetInt("LAST_PLAYED_STAGE", 3);
    Prefs reopened(file);
    EXPECT_EQ(reopened.GetInt("SOUND_SETTING", 5), 0);
    EXPECT_EQ(reopened.GetInt("LAST_PLAYED_STAGE"), 3);
}

TEST(AtomicFile, FailuresReturnFalseAndLeaveTheOldFile) {
    struct Case {
        const char* name;
        std::function<std::filesystem::path(const TempDir&)> setUp; // returns the target
        bool limitFileSize;
    };
    const Case cases[] = {
        {"write fails", [](const TempDir& d) { return d.Write("save.json", "old"); }, true},
        {"target is a folder",
         [](const TempDir& d) {
             d.Write("save.json/inside", "old");
             return d / "save.json";
         },
         false},
        {"folder missing", [](const TempDir& d) { return d / "no-such-folder" / "save.json"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The target is set up before the limit applies, since even the three bytes of "old" would
        // not fit into two.
        std::filesystem::path target = c.setUp(dir);
        std::size_t from = Log::Count();
        bool written = true;
        if (c.limitFileSize) {
            FileSizeLimit limit(2);
            written = engine::WriteFileAtomic(target, "a longer new text");
        } else {
            written = engine::WriteFileAtomic(target, "a longer new text");
        }
        EXPECT_FALSE(written);
        EXPECT_TRUE(Log::Contains("could not write " + target.string(), from));
        // For the missing folder this also shows that the call did not create it.
        EXPECT_EQ(OtherFiles(dir.Path(), {"save.json"}), std::vector<std::string>{});
        if (std::filesystem::is_regular_file(target)) {
            EXPECT_EQ(Slurp(target), "old");
        } else if (std::filesystem::is_directory(target)) {
            EXPECT_EQ(Slurp(target / "inside"), "old");
        }
    }
}

TEST(AtomicFile, WritesAndReadsBytesExactly) {
    TempDir dir;
    // The length is given because the text holds a zero byte; without it the string would end
    // after the first 6 of its 14 bytes.
    std::string bytes("line\r\n\0binary\xff", 14);
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "save.json", "first"));
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "save.json", bytes));
    EXPECT_EQ(engine::ReadFile(dir / "save.json"), bytes);
    EXPECT_EQ(engine::ReadFile(dir / "missing.json"), std::nullopt);
    EXPECT_EQ(engine::ReadFile(dir.Path()), std::nullopt);
    EXPECT_EQ(OtherFiles(dir.Path(), {"save.json"}), std::vector<std::string>{});
}

// A file that is there but cannot be read is told apart from a missing one, without ever blocking.
TEST(AtomicFile, ReadFileCheckedTellsMissingFromUnreadable) {
    using Outcome = engine::FileRead::Outcome;
    TempDir dir;
    dir.Write("save.json", "{}");
    dir.Write("big.json", std::string(65, 'x'));
    dir.Write("folder/inside", "");
    // Opening a FIFO for reading normally waits until someone opens it for writing, and nobody
    // does here, so a plain open would hang the test.
    ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0644), 0);
    const struct {
        const char* name;
        Outcome outcome;
        const char* text;
    } cases[] = {
        {"save.json", Outcome::Read, "{}"},         {"missing.json", Outcome::Missing, ""},
        {"no-folder/x.json", Outcome::Missing, ""}, {"big.json", Outcome::TooLarge, ""},
        {"folder", Outcome::Unreadable, ""},        {"fifo.json", Outcome::Unreadable, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bound is 64 bytes and big.json holds 65, one too many. A missing file is an ordinary
        // outcome and leaves the error text empty; too large and unreadable must both explain
        // themselves.
        const engine::FileRead read = engine::ReadFileChecked(dir / c.name, 64);
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.error.empty(), c.outcome == Outcome::Read || c.outcome == Outcome::Missing) << read.error;
    }
}

// Written from a thread of its own, the store reaches the disk by Flush and at the latest when it is closed.
TEST(Prefs, InTheBackgroundChangesReachTheDiskByFlushOrClose) {
    TempDir dir;
    std::filesystem::path file = dir / "prefs.json";
    {
        Prefs prefs(file);
        prefs.WriteInBackground();
        prefs.SetInt("LAST_PLAYED_STAGE", 4);
        prefs.SetInt("LAST_PLAYED_SECTION", 2);
        prefs.Flush();
        EXPECT_EQ(nlohmann::json::parse(Slurp(file)),
                  nlohmann::json({{"LAST_PLAYED_STAGE", 4}, {"LAST_PLAYED_SECTION", 2}}));
        // Not flushed on purpose, so only the closing of the store can bring this value to the
        // disk.
        prefs.SetInt("play_4_2", 1);
    }
    EXPECT_EQ(Prefs(file).GetInt("play_4_2"), 1) << "closing the store writes what was waiting";
    EXPECT_EQ(OtherFiles(dir.Path(), {"prefs.json"}), std::vector<std::string>{});
}

TEST(FileWriter, ABurstOfChangesBecomesFewWritesOfTheNewest) {
    TempDir dir;
    std::filesystem::path file = dir / "store.json";
    engine::FileWriter writer(file);
    for (int i = 0; i < 1000; ++i)
        writer.Write("v" + std::to_string(i));
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(Slurp(file), "v999");
    // The number of writes depends on how the threads are scheduled, so the bound is loose: fewer
    // than half of the 1000 changes.
    EXPECT_LT(writer.Writes(), 500u) << "each change waited for the disk";
    EXPECT_TRUE(writer.Flush()) << "nothing waiting: at once";
}

TEST(FileWriter, AFailedWriteKeepsTheOldFileAndFlushSaysSo) {
    TempDir dir;
    std::filesystem::path file = dir / "store.json";
    engine::FileWriter writer(file);
    writer.Write("old");
    ASSERT_TRUE(writer.Flush());
    const std::size_t from = Log::Count();
    {
        FileSizeLimit limit(2);
        writer.Write("longer than two bytes");
        // Flush has to be called while the limit still holds. After the scope, a write that was
        // still waiting could succeed and the failure would not be seen.
        EXPECT_FALSE(writer.Flush());
    }
    EXPECT_TRUE(Log::Contains("could not write " + file.string(), from));
    EXPECT_EQ(Slurp(file), "old");
    writer.Write("new");
    // A failure is not remembered beyond its own write: once the newer text is on the disk, Flush
    // reports success again.
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(Slurp(file), "new");
    EXPECT_EQ(OtherFiles(dir.Path(), {"store.json"}), std::vector<std::string>{});
}

// What the game appends to in the data folder is a regular file of its own: a FIFO in its place must not hang
// the game (SIGTERM could not end it) and a link must not carry the lines out of the folder.
TEST(AtomicFile, AppendingWritesOnlyToARegularFileAndNeverBlocks) {
    TempDir dir;
    const std::filesystem::path outside = dir.Write("outside.txt", "kept\n");
    dir.Write("data/regular.jsonl", "old\n");
    // Nobody reads from this FIFO, so a plain open for writing would wait without end.
    ASSERT_EQ(mkfifo((dir / "data/fifo.jsonl").c_str(), 0644), 0);
    std::filesystem::create_symlink(outside, dir / "data/link.jsonl");
    std::filesystem::create_directory(dir / "data/folder.jsonl");
    const struct {
        const char* name;
        bool appended;
        const char* after; // the file's text afterwards; null for no plain text to compare
    } cases[] = {
        {"regular.jsonl", true, "old\nnew\n"}, {"missing.jsonl", true, "new\n"}, {"fifo.jsonl", false, nullptr},
        {"link.jsonl", false, nullptr},        {"folder.jsonl", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(engine::AppendToFile(dir / "data" / c.name, "new\n", error), c.appended);
        // The error text is filled exactly when the append was refused.
        EXPECT_EQ(error.empty(), c.appended) << error;
        if (c.after) {
            EXPECT_EQ(Slurp(dir / "data" / c.name), c.after);
        }
    }
    EXPECT_EQ(Slurp(outside), "kept\n");
}
