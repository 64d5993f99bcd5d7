/*
 * Runs the file-backed preference store against real files in scratch folders: round trips,
 * damaged files, odd things at the path, failed saves and links. A store loads in its constructor,
 * so most tests set values, commit, and then build a second store on the same path to see what
 * reached the disk. A file that cannot be loaded is expected to move aside under a new name beside
 * the old one, where keptAsideName finds it. Warnings are counted through a WarningLog, which has
 * to exist before the constructor or commit that may warn.
 */
#include "engine/prefs/file_pref_store.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "engine/prefs/pref_file_format.hpp"
#include "engine/prefs/prefs_committer.hpp"
#include "tests/engine/prefs/prefs_test_support.hpp"

namespace rf {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::WarningLog;
using testing::writeBytes;

// Floats by their bits, so a -0 that came back as 0 is caught; NaN is any NaN.
bool sameEntries(const PrefEntries& a, const PrefEntries& b) {
    // With equal sizes, finding every key of a in b is enough to show that both hold the same
    // keys.
    if (a.size() != b.size()) return false;
    for (const auto& [key, value] : a) {
        const auto other = b.find(key);
        // Comparing the variant index keeps int 1 apart from float 1.0, and it means
        // std::get<float> below cannot throw.
        if (other == b.end() || other->second.index() != value.index()) return false;
        if (const float* f = std::get_if<float>(&value)) {
            const float g = std::get<float>(other->second);
            // Plain == would call -0 and 0 equal and would call a NaN different from itself, so
            // neither case can be left to it.
            if (std::isnan(*f) ? !std::isnan(g)
                               : std::bit_cast<std::uint32_t>(*f) != std::bit_cast<std::uint32_t>(g)) {
                return false;
            }
        } else if (value != other->second) {
            return false;
        }
    }
    return true;
}

// Returns the name of the copy moved aside, or an empty string if there is none. A second copy
// fails the test, though the search goes on and the last name found is returned.
std::string keptAsideName(const TempFolder& folder) {
    std::string found;
    for (const auto& name : folder.names()) {
        if (name.starts_with("prefs.json.corrupt-")) {
            EXPECT_TRUE(found.empty()) << "two copies kept aside: " << found << ", " << name;
            found = name;
        }
    }
    return found;
}

TEST(FilePrefStore, EveryTypeRoundTripsExactly) {
    using Limits32 = std::numeric_limits<std::int32_t>;
    using LimitsF = std::numeric_limits<float>;
    // Values that a text format easily loses: an int and a float that print alike, the extreme
    // floats, infinities and NaN, for which JSON has no number, and bytes that are not UTF-8. The
    // length 3 in "nul inside" is needed, since without it the string would end at the NUL and
    // hold just "a".
    const PrefEntries written{
        {"int min", Limits32::min()},
        {"int max", Limits32::max()},
        {"int that looks like a float", 1},
        {"float that looks like an int", 1.0f},
        {"tenth", 0.1f},
        {"negative zero", -0.0f},
        {"smallest", LimitsF::denorm_min()},
        {"largest", LimitsF::max()},
        {"infinity", LimitsF::infinity()},
        {"minus infinity", -LimitsF::infinity()},
        {"nan", LimitsF::quiet_NaN()},
        {"empty text", std::string()},
        {"text like a number", std::string("42")},
        {"escapes", std::string("quote \" backslash \\ newline \n tab \t")},
        {"unicode", std::string("Fisch \xc3\xa4 \xe2\x9c\x93 \xf0\x9f\x90\x9f")},
        {"not utf-8", std::string("\xff\xfe ok \xc3")},
        {"nul inside", std::string("a\0b", 3)},
        {"", std::string("empty key")},
        {"cl\xc3\xa9", 3},
    };
    TempFolder folder;
    const auto path = folder / "prefs.json";
    {
        // The inner scope destroys this store before the reload, so the second one can get the
        // values from nowhere but the file.
        FilePrefStore store(path);
        for (const auto& [key, value] : written) {
            std::visit(
                [&, &key = key](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    // The branches whose type does not match are discarded at compile time; with a
                    // plain if, each setter would have to compile for every value type.
                    if constexpr (std::is_same_v<T, std::int32_t>) store.setInt(key, v);
                    if constexpr (std::is_same_v<T, float>) store.setFloat(key, v);
                    if constexpr (std::is_same_v<T, std::string>) store.setString(key, v);
                },
                value);
        }
        ASSERT_TRUE(store.commit());
    }
    WarningLog warnings;
    const FilePrefStore reloaded(path);
    EXPECT_TRUE(sameEntries(reloaded.entries(), written));
    // Loading does not count as a change, so a store that was merely opened has nothing to commit.
    EXPECT_FALSE(reloaded.changed());
    EXPECT_TRUE(warnings.messages().empty());
}

TEST(FilePrefStore, MissingFileIsAQuietFirstRun) {
    TempFolder folder;
    const auto path = folder / "new" / "deeper" / "prefs.json";
    WarningLog warnings;
    FilePrefStore store(path);
    EXPECT_TRUE(store.entries().empty());
    EXPECT_TRUE(store.commit());  // nothing changed: nothing written
    EXPECT_FALSE(std::filesystem::exists(folder / "new"));

    store.setInt("money", 5);
    ASSERT_TRUE(store.commit());  // creates the folders
    EXPECT_EQ(FilePrefStore(path).getInt("money"), 5);
    EXPECT_TRUE(warnings.messages().empty());
}

TEST(FilePrefStore, LaterCommitReplacesTheWholeFile) {
    TempFolder folder;
    const auto path = folder / "prefs.json";
    FilePrefStore store(path);
    // The long value makes the first file over 1000 bytes. If the second, much shorter save wrote
    // over it in place, the old tail would stay behind and the reload would fail.
    store.setString("long", std::string(1000, 'x'));
    store.setInt("a", 1);
    ASSERT_TRUE(store.commit());
    store.deleteKey("long");
    ASSERT_TRUE(store.commit());

    const FilePrefStore reloaded(path);
    EXPECT_TRUE(sameEntries(reloaded.entries(), PrefEntries{{"a", 1}}));
}

TEST(FilePrefStore, CommitLeavesNoTemporaryFileBehind) {
    TempFolder folder;
    FilePrefStore store(folder / "prefs.json");
    // Each round sets a different number, so each commit has a change to write and a chance to
    // leave something behind.
    for (int i = 0; i < 3; ++i) {
        store.setInt("n", i);
        ASSERT_TRUE(store.commit());
    }
    EXPECT_EQ(folder.names(), std::set<std::string>{"prefs.json"});
}

TEST(FilePrefStore, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    // The text comes from a real save, so the rows that cut it short or add to it start from a
    // file that would load. The return value is read before the folder's destructor removes it.
    const std::string valid = [] {
        TempFolder folder;
        FilePrefStore store(folder / "prefs.json");
        store.setString("name", "a name long enough to cut in half");
        store.setInt("money", 5);
        store.commit();
        return readBytes(folder / "prefs.json");
    }();
    // Each row is refused as a whole file. The int rows lie one step outside the 32-bit range,
    // whose limits are 2147483647 and -2147483648, and 1e300 is far past the largest float, about
    // 3.4e38. In the last row the good entry "a" is dropped along with the bad "b", so a
    // half-loaded store never results.
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "{not json"},
        {"empty file", ""},
        {"cut short", valid.substr(0, valid.size() / 2)},
        {"junk after the document", valid + "x"},
        {"not an object", "[]"},
        {"no version", R"({"entries":{}})"},
        {"newer version", R"({"version":2,"entries":{}})"},
        {"version as text", R"({"version":"1","entries":{}})"},
        {"no entries", R"({"version":1})"},
        {"entries not an object", R"({"version":1,"entries":[]})"},
        {"untagged value", R"({"version":1,"entries":{"a":5}})"},
        {"no tag", R"({"version":1,"entries":{"a":{}}})"},
        {"two tags", R"({"version":1,"entries":{"a":{"int":1,"text":"1"}}})"},
        {"unknown tag", R"({"version":1,"entries":{"a":{"colour":"red"}}})"},
        {"int with a fraction", R"({"version":1,"entries":{"a":{"int":1.5}}})"},
        {"int too large", R"({"version":1,"entries":{"a":{"int":2147483648}}})"},
        {"int too small", R"({"version":1,"entries":{"a":{"int":-2147483649}}})"},
        {"int as text", R"({"version":1,"entries":{"a":{"int":"5"}}})"},
        {"float as other text", R"({"version":1,"entries":{"a":{"float":"fast"}}})"},
        {"float out of range", R"({"version":1,"entries":{"a":{"float":1e300}}})"},
        {"text as number", R"({"version":1,"entries":{"a":{"text":5}}})"},
        {"odd hex", R"({"version":1,"entries":{"a":{"bytes":"abc"}}})"},
        {"not hex", R"({"version":1,"entries":{"a":{"bytes":"zz"}}})"},
        {"one bad entry among good ones", R"({"version":1,"entries":{"a":{"int":1},"b":{"int":true}}})"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        TempFolder folder;
        const auto path = folder / "prefs.json";
        writeBytes(path, bytes);

        WarningLog warnings;
        FilePrefStore store(path);
        EXPECT_TRUE(store.entries().empty());
        // One warning per damaged file, and it has to name the path so that a reader of the log
        // can find the file.
        ASSERT_EQ(warnings.messages().size(), 1u);
        EXPECT_NE(warnings.messages()[0].find(path.string()), std::string::npos) << warnings.messages()[0];

        const std::string kept = keptAsideName(folder);
        ASSERT_FALSE(kept.empty());
        // The copy must match byte for byte, and the original name must be free again for the next
        // save.
        EXPECT_EQ(readBytes(folder / kept), bytes);
        EXPECT_FALSE(std::filesystem::exists(path));

        // Saving after the damage must neither touch the kept copy nor warn a second time.
        store.setInt("fresh", 1);
        ASSERT_TRUE(store.commit());
        EXPECT_EQ(readBytes(folder / kept), bytes);
        EXPECT_EQ(warnings.messages().size(), 1u);
    }
}

TEST(FilePrefStore, CorruptFilesFoundInTheSameSecondAreAllKept) {
    TempFolder folder;
    const auto path = folder / "prefs.json";
    std::set<std::string> keptBytes;
    // Each round plants a new damaged file, and building the store moves it aside. The rounds
    // follow each other so quickly that a name made from the time in seconds alone would repeat,
    // and a rename onto it would replace the earlier copy.
    for (const std::string bytes : {"first", "second", "third"}) {
        writeBytes(path, bytes);
        WarningLog warnings;
        const FilePrefStore store(path);
        EXPECT_EQ(warnings.messages().size(), 1u);
    }
    // The contents are compared instead of the names, because the test does not know which suffix
    // each copy received.
    for (const auto& name : folder.names()) keptBytes.insert(readBytes(folder / name));
    EXPECT_EQ(keptBytes, (std::set<std::string>{"first", "second", "third"}));
}

// Only a regular file is opened: a FIFO would block start-up in open() for ever.
TEST(FilePrefStore, AnythingButARegularFileIsKeptAsideUnopened) {
    // make puts the odd thing at the given path, and problem is the text the warning must contain
    // to say what was found.
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path& at);
        const char* problem;
    };
    // Each of these would go wrong if simply opened and read: /dev/zero, for one, never reaches an
    // end. The link row also shows that the kind of the link's target decides, since a link to a
    // regular file is followed.
    const Case cases[] = {
        {"a folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); }, "a folder"},
        {"a FIFO", [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "a FIFO"},
        {"a link to a device",
         [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/zero", at); }, "a device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto path = folder / "prefs.json";
        c.make(path);

        WarningLog warnings;
        FilePrefStore store(path);
        EXPECT_TRUE(store.entries().empty());
        ASSERT_EQ(warnings.messages().size(), 1u);
        EXPECT_NE(warnings.messages()[0].find(path.string()), std::string::npos) << warnings.messages()[0];
        EXPECT_NE(warnings.messages()[0].find(c.problem), std::string::npos) << warnings.messages()[0];
        const std::string kept = keptAsideName(folder);
        ASSERT_FALSE(kept.empty());
        // The odd thing was renamed and nothing else was created, so the kept name is the sole one
        // in the folder.
        EXPECT_EQ(folder.names(), std::set<std::string>{kept});

        store.setInt("money", 5);
        ASSERT_TRUE(store.commit());
        EXPECT_EQ(FilePrefStore(path).getInt("money"), 5);
        // symlink_status looks at the kept item itself, whereas a plain exists would follow the
        // link and answer for the device.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(folder / kept)));
    }
}

TEST(FilePrefStore, APathThroughAFileGivesAnEmptyStoreAndOneWarningAndMovesNothing) {
    TempFolder folder;
    writeBytes(folder / "blocker", "not a folder");
    // The parent of this path is a regular file, so the lookup fails in another way than for a
    // missing file. There is nothing at the path to keep aside, and the blocker must stay where it
    // is.
    const auto path = folder / "blocker" / "prefs.json";
    WarningLog warnings;
    const FilePrefStore store(path);
    EXPECT_TRUE(store.entries().empty());
    ASSERT_EQ(warnings.messages().size(), 1u);
    EXPECT_NE(warnings.messages()[0].find(path.string()), std::string::npos);
    EXPECT_EQ(folder.names(), std::set<std::string>{"blocker"});
}

// A file past the limit is not read (it once took seconds and a gigabyte to start); entries that
// would make one are not saved, so a save never writes what the next start-up would refuse.
TEST(FilePrefStore, AFileLargerThanTheLimitIsCorruptAndNoSaveWritesOne) {
    TempFolder folder;
    const auto path = folder / "prefs.json";
    // One byte past the limit. Blanks alone are not valid JSON either, so the check on the message
    // below is what shows that the size was the reason.
    const std::string large(FilePrefStore::kMaxFileBytes + 1, ' ');
    writeBytes(path, large);
    {
        WarningLog warnings;
        const FilePrefStore store(path);
        EXPECT_TRUE(store.entries().empty());
        ASSERT_EQ(warnings.messages().size(), 1u);
        EXPECT_NE(warnings.messages()[0].find("larger than 1 MB"), std::string::npos) << warnings.messages()[0];
        EXPECT_EQ(readBytes(folder / keptAsideName(folder)), large);
    }

    FilePrefStore store(path);
    store.setInt("money", 5);
    ASSERT_TRUE(store.commit());
    WarningLog warnings;
    // The text alone is as long as the limit, so with the key and the braces around it no layout
    // can fit.
    store.setString("huge", std::string(FilePrefStore::kMaxFileBytes, 'x'));
    EXPECT_FALSE(store.commit());
    ASSERT_EQ(warnings.messages().size(), 1u);
    EXPECT_NE(warnings.messages()[0].find("more than the 1 MB"), std::string::npos) << warnings.messages()[0];
    // The refused save leaves the last good file in place, still with money at 5.
    EXPECT_TRUE(sameEntries(FilePrefStore(path).entries(), PrefEntries{{"money", 5}}));
    // Deleting is a change too, so this commit does not have to wait after the refused one, and
    // the entries fit again.
    store.deleteKey("huge");
    EXPECT_TRUE(store.commit());
}

// A kill between writing the temporary file and renaming it leaves the temporary file behind.
TEST(FilePrefStore, TemporaryFilesOfAnInterruptedSaveGoAtStartUp) {
    TempFolder folder;
    const auto path = folder / "prefs.json";
    {
        FilePrefStore store(path);
        store.setInt("money", 5);
        ASSERT_TRUE(store.commit());
    }
    // The leftover says 6 and the committed file 5, so the value read below shows which of the two
    // was used.
    writeBytes(folder / "prefs.json.tmp-a1B2c3", R"({"version":1,"entries":{"money":{"int":6}}})");
    writeBytes(folder / "prefs.json.tmp-", "too short a name to be one of ours");
    writeBytes(folder / "other.json.tmp-a1B2c3", "another file's");
    // "folder" has six characters, like the suffix of a real temporary file, so it is being a
    // directory that spares this one.
    std::filesystem::create_directory(folder / "prefs.json.tmp-folder");

    const FilePrefStore store(path);
    EXPECT_EQ(store.getInt("money"), 5) << "the committed file stands";
    EXPECT_EQ(folder.names(), (std::set<std::string>{"prefs.json", "prefs.json.tmp-", "other.json.tmp-a1B2c3",
                                                     "prefs.json.tmp-folder"}));
}

TEST(FilePrefStore, UnwritableLocationKeepsValuesAndRetriesAfterTheNextChange) {
    TempFolder folder;
    // A regular file where a folder is needed makes the save fail for any user, even one whom file
    // permissions would not stop.
    const auto blocker = folder / "blocker";
    writeBytes(blocker, "not a folder");
    const auto path = blocker / "prefs.json";
    FilePrefStore store(path, std::chrono::hours(1));  // no retry of unchanged entries meanwhile

    WarningLog warnings;
    store.setInt("money", 1);
    EXPECT_FALSE(store.commit());
    ASSERT_EQ(warnings.messages().size(), 1u);
    EXPECT_NE(warnings.messages()[0].find(path.string()), std::string::npos);
    // A failed save keeps the values in memory and leaves the store marked as changed, so a later
    // commit still has them to write.
    EXPECT_EQ(store.getInt("money"), 1);
    EXPECT_TRUE(store.changed());

    // Without a change a failed save waits a while, and a still-failing save does not repeat the
    // warning.
    EXPECT_FALSE(store.commit());
    // A new value lifts the wait, so the next commit really tries again; it fails too, but the
    // warning count stays at one.
    store.setInt("money", 2);
    EXPECT_FALSE(store.commit());
    EXPECT_EQ(warnings.messages().size(), 1u);

    // From here on a save could succeed, yet the next commit still fails because the hour has not
    // passed and nothing was set.
    std::filesystem::remove(blocker);
    EXPECT_FALSE(store.commit());  // no change since the last attempt
    store.setInt("worms", 3);
    EXPECT_TRUE(store.commit());
    EXPECT_FALSE(store.changed());
    const FilePrefStore reloaded(path);
    // money is 2, the value set before a failed attempt, so the successful save writes everything
    // collected since and not just the last change.
    EXPECT_TRUE(sameEntries(reloaded.entries(), PrefEntries{{"money", 2}, {"worms", 3}}));

    // A new failure after a success warns again.
    std::filesystem::remove_all(blocker);
    // By now the blocker is a folder holding the saved file, hence remove_all above; putting a
    // plain file back makes saving fail again.
    writeBytes(blocker, "not a folder");
    store.setInt("worms", 4);
    EXPECT_FALSE(store.commit());
    EXPECT_EQ(warnings.messages().size(), 2u);
}

// A save that failed for a moment (another process in the way, a full disk freed) is not left
// until the entries change again: a later commit tries it once the wait is over, and the last
// commit at exit tries it at once.
TEST(FilePrefStore, AFailedSaveIsTriedAgainLaterAndAtExit) {
    for (const bool atExit : {false, true}) {
        SCOPED_TRACE(atExit ? "at exit" : "at a later commit");
        TempFolder folder;
        const auto blocker = folder / "blocker";
        writeBytes(blocker, "not a folder");
        const auto path = blocker / "prefs.json";
        // With a wait of zero the very next commit may retry; with an hour nothing but the save at
        // exit can get through during the test.
        FilePrefStore store(path, atExit ? std::chrono::milliseconds(std::chrono::hours(1))
                                         : std::chrono::milliseconds(0));
        WarningLog warnings;
        store.setInt("playerMusic", 0);
        EXPECT_FALSE(store.commit());
        std::filesystem::remove(blocker);
        if (atExit) {
            EXPECT_FALSE(store.commit()) << "held back for the hour";
            // shutdown tries the save despite the wait that turned away the commit just before it.
            PrefsCommitter(store).shutdown();
        } else {
            EXPECT_TRUE(store.commit());
        }
        EXPECT_FALSE(store.changed());
        EXPECT_EQ(FilePrefStore(path).getInt("playerMusic"), 0);
        // The single warning is from the first failure; neither the commit that was held back nor
        // the later success adds one.
        EXPECT_EQ(warnings.messages().size(), 1u);
    }
}

// The limit is on the file the game writes: a file that loads (say, written compact by a tool)
// is saved again, compact where indented it would not fit.
TEST(FilePrefStore, AFileThatLoadsCanBeSavedAgain) {
    TempFolder folder;
    const auto path = folder / "prefs.json";
    PrefEntries many;
    // Starting at 100000 gives every key the same length. An entry such as
    // "entry100000":{"int":12345} with its comma takes about 28 bytes, so 30000 of them come to
    // roughly 840 kB compact, and the line breaks and indents push the other layout past the
    // limit.
    for (int i = 0; i < 30000; ++i) many.emplace("entry" + std::to_string(100000 + i), i);
    const std::string compact = encodePrefs(many, PrefLayout::Compact);
    // These two checks guard the premise: if the layouts or the limit change so that both fit or
    // neither does, the test stops here instead of passing for nothing.
    ASSERT_LT(compact.size(), FilePrefStore::kMaxFileBytes);
    ASSERT_GT(encodePrefs(many).size(), FilePrefStore::kMaxFileBytes)
        << "the case needs a file indented past 1 MB";
    writeBytes(path, compact);

    FilePrefStore store(path);
    ASSERT_EQ(store.entries().size(), many.size());
    // Without a change the commit would write nothing; this entry forces a real save, which has to
    // choose the compact layout.
    store.setInt("money", 5);
    ASSERT_TRUE(store.commit());
    EXPECT_LE(std::filesystem::file_size(path), FilePrefStore::kMaxFileBytes);
    many.emplace("money", 5);
    EXPECT_TRUE(sameEntries(FilePrefStore(path).entries(), many));
}

// A preference file kept elsewhere through a link (a synced folder) stays there: saves replace
// the file the link points to, and the link stays a link; a corrupt one is kept aside beside it.
TEST(FilePrefStore, ALinkIsFollowedAndKept) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "synced");
    std::filesystem::create_directories(folder / "data");
    const auto real = folder / "synced" / "prefs.json";
    const auto link = folder / "data" / "prefs.json";
    {
        FilePrefStore store(real);
        store.setInt("playerMusic", 0);
        ASSERT_TRUE(store.commit());
    }
    // A relative target is resolved from the folder that holds the link, so this leads from data
    // to synced whatever the working folder is.
    std::filesystem::create_symlink("../synced/prefs.json", link);

    FilePrefStore store(link);
    EXPECT_EQ(store.getInt("playerMusic"), 0);
    store.setInt("playerSound", 0);
    ASSERT_TRUE(store.commit());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // Reading through the real path shows that the save reached the target; had the rename
    // replaced the link, playerSound would be missing here.
    EXPECT_TRUE(sameEntries(FilePrefStore(real).entries(), PrefEntries{{"playerMusic", 0}, {"playerSound", 0}}));
    EXPECT_EQ(TempFolder::namesIn(folder / "synced"), std::set<std::string>{"prefs.json"});

    // Cut off after a key, so the target no longer parses and the next store on the link has to
    // move it aside.
    writeBytes(real, "{\"entries\": ");
    WarningLog warnings;
    FilePrefStore afterDamage(link);
    EXPECT_TRUE(afterDamage.entries().empty());
    ASSERT_EQ(warnings.messages().size(), 1u);
    afterDamage.setInt("playerHaptics", 1);
    // The damaged target has been moved away, so the link points at nothing until this commit
    // creates the file again.
    ASSERT_TRUE(afterDamage.commit());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(FilePrefStore(real).getInt("playerHaptics"), 1);
    const auto synced = TempFolder::namesIn(folder / "synced");
    // The new prefs.json and the one kept copy, both in the target's folder and not beside the
    // link.
    EXPECT_EQ(synced.size(), 2u);
    EXPECT_EQ(std::count_if(synced.begin(), synced.end(),
                            [](const std::string& name) { return name.starts_with("prefs.json.corrupt-"); }),
              1);
}

TEST(FilePrefStore, FailedRenameLeavesNoTemporaryFileBehind) {
    TempFolder folder;
    FilePrefStore store(folder / "prefs.json");
    std::filesystem::create_directory(folder / "prefs.json");  // after start-up, which would move it aside
    store.setInt("a", 1);
    // A file cannot be renamed over a directory, so the save fails at its last step, when the
    // temporary file already exists and has to be removed.
    EXPECT_FALSE(store.commit());
    EXPECT_EQ(folder.names(), std::set<std::string>{"prefs.json"});
}

}  // namespace
}  // namespace rf
