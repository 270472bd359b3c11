#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/DataDirectoryLock.h"
#include "platform/storage/StoredSettings.h"
#include "support/RunGame.h"
#include "support/TempDir.h"
#include "support/TraceEvents.h"

namespace icetag {
namespace {

using testing::ReadFile;
using testing::ReadTraceFile;
using testing::RunGame;
using testing::RunGameWithEnvironment;
using testing::TempDir;
using testing::Traced;

// Both runs share seed and script and differ only in their paths, so equal traces also show that
// no path of a run is written into them.
TEST(HeadlessRunner, SameSeedAndScriptGiveTheSameTraceByteForByte) {
    TempDir dir;
    // The splash takes 3 s, so the wait of 5 leaves about 2 s for the main scene to bring in its
    // buttons before the press.
    std::string script = dir.write(
        "s.txt",
        "# let the splash hand over and the start buttons come in, then pick the classic mode\n"
        "frames 2\nwait 5\npress OnClickSeek\nframes 5\n");
    // Separate data directories: stored progress carries over between runs that share one.
    std::string common = " --headless --seed 9 --script " + script;
    auto a = RunGame(common + " --data-dir " + dir.file("da") + " --trace " + dir.file("a.jsonl"));
    auto b = RunGame(common + " --data-dir " + dir.file("db") + " --trace " + dir.file("b.jsonl"));
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    std::string ta = ReadFile(dir.file("a.jsonl")), tb = ReadFile(dir.file("b.jsonl"));
    EXPECT_EQ(ta, tb);

    auto events = ReadTraceFile(dir.file("a.jsonl"));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front()["ev"], "text");
    EXPECT_EQ(events.back()["ev"], "end");
    // This reason shows that the run ended because the commands ran out, not at a time limit.
    EXPECT_EQ(events.back()["reason"], "script");
    int menuMusicStarts = 0;
    for (auto& e : events) {
        ASSERT_TRUE(e.contains("frame") && e.contains("t"));
        if (e["ev"] == "music" && e["source"] == "mainMenuBgm" && e["action"] == "play")
            ++menuMusicStarts;
    }
    // Index 2 is the classic tutorial's scene. The press leads there because the data directory is
    // new; with the tutorial marked as played, the button would no longer open it.
    EXPECT_EQ(Traced<int>(events, "scene", "index"), (std::vector<int>{0, 1, 2}))
        << "the splash loads scene 1 after 3 s; a first classic press opens the tutorial";
    EXPECT_EQ(menuMusicStarts, 1) << "the main scene's sound manager starts the menu music";
}

TEST(HeadlessRunner, SecondsLimitEndsTheRun) {
    TempDir dir;
    auto run = RunGame("--headless --seconds 0.5 --fps 30 --data-dir " + dir.file("d") +
                       " --trace " + dir.file("t.jsonl"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto events = ReadTraceFile(dir.file("t.jsonl"));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["reason"], "seconds");
    // Frames are the game's steps of 1/60 s, whatever --fps draws.
    EXPECT_EQ(events.back()["frame"], 30);
}

TEST(HeadlessRunner, BadInputIsAClearErrorWithExitCodeTwo) {
    TempDir dir;
    std::string bad = dir.write("bad.txt", "frames 1\n\nwait soon\n");
    struct Case {
        std::string args;
        std::string message;
    } cases[] = {
        {"--headless --no-such-flag", "--no-such-flag"},
        {"--headless --fps 0", "fps"},
        {"--headless --script " + dir.file("missing.txt"), "missing.txt"},
        {"--headless --script " + bad, "bad.txt:3"},
        {"--headless --seconds 1 --trace " + dir.file("no/such/dir/t.jsonl"), "trace"},
        {"--headless --scene 42", "42"},
        {"--headless --autoplay chess", "--autoplay takes classic, knockout, tutorials or tour"},
        {"--headless --autoplay classic --skill 1.5", "--skill takes a number from 0 to 1"},
        {"--headless --autoplay classic --skill nan", "'nan'"},
        {"--headless --autoplay classic --skill 0.5x", "'0.5x'"},
        {"--headless --skill 0.5", "--skill needs --autoplay"},
        {"--headless --offline --online", "--offline and --online exclude each other"},
        {"--headless --seconds 1 --record " + dir.file("no/such/dir/r.txt"), "recording"},
        {"--headless --autoplay classic --bench-level 0",
         "--bench-level takes a whole number from 1 to 999, not '0'"},
        {"--headless --autoplay knockout --bench-level 3",
         "--bench-level needs --autoplay classic or a --script"},
        {"--headless --autoplay classic --bench-level 3 --bench-arena 100",
         "--bench-arena takes a whole number from 1 to 99"},
        {"--headless --autoplay classic --bench-arena 2",
         "--bench-arena needs --bench-level and --autoplay classic"},
    };
    for (const auto& c : cases) {
        auto run = RunGame(c.args + " --data-dir " + dir.file("d"));
        EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
}

// Numbers that are not numbers, values past their range and scripts of any size or content:
// each is refused with exit code 2 and a short message that names the flag or the line and
// quotes at most a short, printable piece of what was given.
TEST(HeadlessRunner, HostileNumbersAndScriptsAreRefusedBriefly) {
    TempDir dir;
    auto script = [&](const std::string& name, const std::string& text) {
        return "--headless --script " + dir.write(name, text);
    };
    const std::string fifo = dir.file("fifo.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string binary(300, '\0');
    for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 7 + 1);
    struct Case {
        std::string args;
        std::string message;
    } cases[] = {
        {"--headless --seconds nan",
         "--seconds takes a number of seconds above 0 and at most "
         "86400, not 'nan'"},
        {"--headless --seconds inf", "'inf'"},
        {"--headless --seconds 1e6", "at most 86400"},
        {"--headless --seconds -1", "--seconds"},
        {"--headless --seed 18446744073709551616",
         "--seed takes a whole number from 0 to 18446744073709551615"},
        {"--headless --seed abc", "'abc'"},
        {"--headless --seed -1", "--seed"},
        {"--headless --fps 1001", "--fps takes a whole number from 1 to 1000"},
        {"--headless --memory-mb 0", "--memory-mb takes a whole number from 1 to 16777216"},
        {"--headless --scene 100", "--scene takes a whole number from 0 to 99"},
        {script("nan.txt", "wait nan\n"), "nan.txt:1: wait needs a number of seconds from 0"},
        {script("long.txt", "frames 1\nwait 1e9\n"), "long.txt:2"},
        {script("frames.txt", "frames 99999999999\n"), "from 0 to 86400000"},
        {script("stall.txt", "frames 1\nstall 11\n"),
         "stall.txt:2: stall needs a number of seconds from 0 to 10"},
        {script("binary.txt", "frames 1\n" + binary + "\n"), "binary.txt:2: unknown command"},
        {script("wide.txt", "frames 1\n" + std::string(5000, 'w') + "\n"),
         "wide.txt:2: line longer than 4096 characters"},
        {"--headless --script /dev/zero", "/dev/zero: the script is not a regular file"},
        {"--headless --script " + fifo, "fifo.txt: the script is not a regular file"},
        {script("key.txt", "frames 1\nkey Space\nkey Hyper\n"),
         "key.txt:3: no part of the game answers the key 'Hyper'"},
        {script(std::string(200, 'k') + ".txt", "key " + std::string(300, 'H') + "\n"),
         "no part of the game answers the key"},
        {script("press.txt", "press On\x1b[2JClickNothing\n"),
         "press.txt:1: no button of the game is ever bound to 'On\\x1B[2JClickNothing'"},
    };
    for (const auto& c : cases) {
        auto run = RunGame(c.args + " --data-dir " + dir.file("d"));
        EXPECT_EQ(run.exitCode, 2) << c.args.substr(0, 80) << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_LE(run.output.size(), std::string("icetag: \n").size() + 300) << run.output;
        for (char ch : run.output)
            EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7f)) << "printable only";
    }
}

TEST(HeadlessRunner, OneDataDirectoryServesOneRunningGame) {
    TempDir dir;
    const std::string data = dir.file("d");
    StoredSettings(data).SetInt("Total Coins", 70);
    {
        DataDirectoryLock firstGame{std::filesystem::path(data)};
        ASSERT_EQ(firstGame.state(), DataDirectoryLock::State::Held);
        auto second = RunGame("--headless --seconds 0.1 --data-dir " + data);
        EXPECT_EQ(second.exitCode, 2) << second.output;
        EXPECT_NE(second.output.find("is in use by another running game"), std::string::npos)
            << second.output;
    }
    // Once the first has gone (however it ended) the directory is free again.
    auto later = RunGame("--headless --seconds 0.1 --data-dir " + data);
    EXPECT_EQ(later.exitCode, 0) << later.output;
    EXPECT_EQ(StoredSettings(data).GetInt("Total Coins"), 70);

    // An unset variable in a test's command line must not mean the player's own progress.
    auto empty = RunGame("--headless --seconds 0.1 --data-dir ''");
    EXPECT_EQ(empty.exitCode, 2) << empty.output;
    EXPECT_NE(empty.output.find("--data-dir needs a directory"), std::string::npos) << empty.output;
}

TEST(HeadlessRunner, AScriptMayStartWithAByteOrderMark) {
    TempDir dir;
    // The literal is split because a hex escape takes in every hex digit that follows: joined, the
    // f of frames would become part of the last escape.
    auto run = RunGame("--headless --script " +
                       dir.write("bom.txt",
                                 "\xEF\xBB\xBF"
                                 "frames 2\n") +
                       " --data-dir " + dir.file("d"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(HeadlessRunner, PressWithoutAReachableButtonFailsNamingTheLine) {
    TempDir dir;
    // The shop's buy button exists, but not on the splash: a failure of the run, quoted.
    std::string script = dir.write("s.txt", "frames 1\npress OnClickBuy \x1b]0;x\x07\n");
    auto run = RunGame("--headless --script " + script + " --data-dir " + dir.file("d"));
    EXPECT_EQ(run.exitCode, 3) << "its own code, apart from refused input (2) and failures (1)";
    EXPECT_NE(run.output.find("s.txt:2: no visible, reachable button is bound to OnClickBuy"),
              std::string::npos)
        << run.output;
    for (char ch : run.output) EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7f));

    // An operation no button is ever bound to is refused before the run.
    script = dir.write("n.txt", "frames 1\npress OnClickNothing\n");
    run = RunGame("--headless --script " + script + " --data-dir " + dir.file("d"));
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("n.txt:2: no button of the game is ever bound to 'OnClickNothing'"),
              std::string::npos)
        << run.output;
}

// A shared script writes its screenshots inside its own folder or the working directory, as
// .png files, and never into the data directory or over the run's own files.
TEST(HeadlessRunner, AScriptsScreenshotsStayInItsOwnPlace) {
    TempDir dir, elsewhere;
    const std::string data = dir.file("d");
    StoredSettings(data).SetInt("Total Coins", 5);
    const std::string settings = data + "/" + StoredSettings::kFileName;
    std::filesystem::create_symlink(settings, dir.file("link.png"));
    struct Case {
        std::string target;
        std::string message;
    } refused[] = {
        {settings, "must be a .png file"},
        {data + "/shot.png", "may not be written into the data directory"},
        {elsewhere.file("shot.png"), "must be inside the script's folder or the working directory"},
        {dir.file("../shot.png"), "must be inside the script's folder or the working directory"},
        {dir.file("link.png"), "may not be written through a link"},
        {dir.file("trace.png"), "may not replace a file this run writes"},
    };
    for (const Case& c : refused) {
        const std::string script = dir.write("s.txt", "frames 1\nscreenshot " + c.target + "\n");
        auto run = RunGame("--headless --script " + script + " --data-dir " + data + " --trace " +
                           dir.file("trace.png"));
        EXPECT_EQ(run.exitCode, 2) << c.target << "\n" << run.output;
        EXPECT_NE(run.output.find("s.txt:2: a script's screenshot " + c.message), std::string::npos)
            << run.output;
    }
    EXPECT_EQ(StoredSettings(data).GetInt("Total Coins"), 5) << "the store is untouched";
    const std::string script =
        dir.write("ok.txt", "frames 1\nscreenshot " + dir.file("shots/one.png") + "\n");
    auto run = RunGame("--headless --script " + script + " --data-dir " + data);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// What the user asked to have written and could not be is a failed run, naming the file.
TEST(HeadlessRunner, AFailedWriteOfTheTraceOrTheRecordingIsExitCodeOne) {
    TempDir dir;
    for (const std::string flag : {"--trace", "--record"}) {
        auto run = RunGame("--headless --seconds 2 --data-dir " + dir.file("d") + " " + flag +
                           " /dev/full");
        EXPECT_EQ(run.exitCode, 1) << flag << "\n" << run.output;
        EXPECT_NE(run.output.find("/dev/full"), std::string::npos) << run.output;
    }
    // A trace cut short by a full disk (here: files may not grow past 8 KiB).
    auto cut = testing::RunCommand("bash -c 'ulimit -f 8; trap \"\" XFSZ; exec \"" +
                                   std::string(ICETAG_BINARY) + "\" --headless --seconds 20 " +
                                   "--data-dir " + dir.file("d") + " --trace " +
                                   dir.file("cut.jsonl") + "'");
    EXPECT_EQ(cut.exitCode, 1) << cut.output;
    EXPECT_NE(cut.output.find("could not write the whole trace to " + dir.file("cut.jsonl")),
              std::string::npos)
        << cut.output;
}

TEST(HeadlessRunner, NoDisplayFallsBackToHeadlessAndSaysSo) {
    TempDir dir;
    // Run with no display in the environment so the fallback is taken on any machine.
    auto run = RunGameWithEnvironment("-u DISPLAY -u WAYLAND_DISPLAY",
                                      "--seconds 0.1 --data-dir " + dir.file("d"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("running headless"), std::string::npos) << run.output;
}

TEST(HeadlessRunner, VersionAndHelp) {
    auto v = RunGame("--version");
    EXPECT_EQ(v.exitCode, 0);
    for (const char* line :
         {"icetag 0.", "\nSDL2 2.", "\nSDL2_mixer 2.", "\nBullet 3.", "\nSQLite 3.",
          "\nRecast/Detour navmesh format ", "\nnlohmann-json 3.", "\nCLI11 2."})
        EXPECT_NE(v.output.find(line), std::string::npos) << line << " in " << v.output;
    auto h = RunGame("--help");
    EXPECT_EQ(h.exitCode, 0);
    // Every value is named for what it is, and nothing is wrapped onto an option's line.
    EXPECT_EQ(h.output.find("TEXT"), std::string::npos) << h.output;
    EXPECT_EQ(h.output.find("Excludes"), std::string::npos) << h.output;
    for (const char* typed : {"--fps N", "--data-dir DIR", "--autoplay MODE", "--script FILE"})
        EXPECT_NE(h.output.find(typed), std::string::npos) << typed;
    // The player's options come first, the developer's after their own heading.
    const size_t developer = h.output.find("Developer options:");
    ASSERT_NE(developer, std::string::npos) << h.output;
    EXPECT_LT(h.output.find("--fps"), developer);
    for (const char* tool : {"--memory-mb", "--scene", "--debug-log", "--seed"})
        EXPECT_GT(h.output.find(tool), developer) << tool;
    for (const char* fact :
         {"~/.local/share/icetag", "ICETAG_ASSETS_DIR", "Controls:", "Gamepad", "Exit codes:"})
        EXPECT_NE(h.output.find(fact), std::string::npos) << fact;
}

}  // namespace
}  // namespace icetag
