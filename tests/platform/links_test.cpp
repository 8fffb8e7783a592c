/*
 * Checks which links the desktop link service accepts and how it starts the opener program. Tests
 * that launch something pass the path of a small shell script, which writes what it was given to a
 * file under the fixture's root. The opener is a separate process, so that file may be read only
 * after WaitAll. The running() count tells a refused link from a started one.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/desktop/desktop_links.h"
#include "platform_fixture.h"

using namespace platform;

class LinksTest : public PlatformTest {
  protected:
    // An opener that writes each argument it gets on a line of its own.
    std::string RecordingOpener() {
        // Quoting "$@" keeps an argument with spaces on one line, and >> appends, so several
        // openers started by one test all leave their lines. The file needs its execute bit before
        // it can be started.
        const auto script = root / "opener.sh";
        std::ofstream(script)
            << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"" +
                   (root / "args.txt").string() + "\"\n";
        ::chmod(script.c_str(), 0700);
        return script.string();
    }
};

TEST_F(LinksTest, OnlyWebAndMailLinksAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    const std::vector<Case> cases = {
        {"https://frostory.example/privacy", true},
        {"HTTP://frostory.example", true},
        {"mailto:support@frostory.example", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"", false},
        {"ftp://frostory.example", false},
        {" https://frostory.example", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url;
}

TEST_F(LinksTest, TheLinkReachesTheOpenerAsOneUninterpretedArgument) {
    DesktopLinks links(RecordingOpener());
    // The text holds a space, a semicolon, command substitutions, both kinds of quotes, & and |.
    // If a shell parsed it, it would be split or the touch command would create the file "pwned".
    const std::string hostile = "https://frostory.example/a b;touch " + (root / "pwned").string() +
                                " $(id) `id` 'q' \"d\"&x=1|y";
    ASSERT_TRUE(links.OpenUrl(hostile));
    EXPECT_EQ(links.running(), 1u);
    links.WaitAll();
    // One line equal to the whole string means one argument; a split link would give several
    // lines.
    EXPECT_EQ(ReadLines(root / "args.txt"), std::vector<std::string>{hostile});
    EXPECT_FALSE(std::filesystem::exists(root / "pwned"));

    EXPECT_FALSE(links.OpenUrl("file:///etc/passwd"));
    EXPECT_EQ(links.running(), 0u) << "a refused link starts nothing";
}

TEST_F(LinksTest, AShippedPageOpensAsAFileOnlyWhenItExistsAndOnlyAsAPage) {
    DesktopLinks links(RecordingOpener());
    const auto page = root / "terms.html";
    std::ofstream(page) << "<html></html>";
    const std::string url = "file://" + page.string();
    EXPECT_FALSE(links.OpenUrl(url)) << "a link from outside never opens a file";
    EXPECT_FALSE(links.OpenPage("file://" + (root / "missing.html").string()));
    EXPECT_FALSE(links.OpenPage("file://" + root.string()));  // a folder is no page
    EXPECT_FALSE(links.OpenPage("file://terms.html"));
    EXPECT_EQ(links.running(), 0u);
    ASSERT_TRUE(links.OpenPage(url));
    // OpenPage takes web links as well as existing local pages.
    ASSERT_TRUE(links.OpenPage("https://frostory.example/terms"));
    links.WaitAll();
    // The two openers run side by side, so either may write its line first.
    auto opened = ReadLines(root / "args.txt");
    std::sort(opened.begin(), opened.end());
    // "file" sorts before "https", so the sorted order is fixed.
    EXPECT_EQ(opened, (std::vector<std::string>{url, "https://frostory.example/terms"}));
}

TEST_F(LinksTest, TheOpenerPrintsToStandardErrorOnly) {
    // Within $( ) standard output is a pipe, so readlink's own descriptors would tell nothing; $$
    // still names the script's main shell, and /proc/$$/fd shows where that shell's output goes.
    const auto script = root / "fds.sh";
    // The shell's own descriptors, read before any redirection of its own.
    std::ofstream(script)
        << "#!/bin/sh\nout=$(readlink /proc/$$/fd/1)\nerr=$(readlink /proc/$$/fd/2)\n"
           "printf '%s\\n%s\\n' \"$out\" \"$err\" > \"" +
               (root / "fds.txt").string() + "\"\n";
    ::chmod(script.c_str(), 0700);
    // Standard output is made a file of its own while the opener starts, so that it
    // differs from standard error whatever runs this test.
    std::fflush(stdout);
    // This copy of the descriptor is the only way back to the original standard output once dup2
    // has replaced it.
    const int savedOut = ::dup(STDOUT_FILENO);
    const int file = ::open((root / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, STDOUT_FILENO);
    DesktopLinks links(script.string());
    const bool opened = links.OpenUrl("https://frostory.example");
    ::dup2(savedOut, STDOUT_FILENO);
    ::close(savedOut);
    ::close(file);
    // A failed ASSERT leaves the function at once, so it comes after standard output is restored;
    // otherwise later tests would print into the file.
    ASSERT_TRUE(opened);
    links.WaitAll();
    const auto fds = ReadLines(root / "fds.txt");
    ASSERT_EQ(fds.size(), 2u);
    // Equal targets mean the opener's standard output was pointed at standard error. If it were
    // inherited unchanged, the first line would name stdout.txt.
    EXPECT_EQ(fds[0], fds[1]);
}

TEST_F(LinksTest, AMissingOpenerIsReportedNotFatal) {
    DesktopLinks links((root / "no-such-opener").string());
    // The failure has to be known before OpenUrl returns, since the return value is what reports
    // it, and no process may stay counted.
    EXPECT_FALSE(links.OpenUrl("https://frostory.example"));
    EXPECT_EQ(links.running(), 0u);
}
