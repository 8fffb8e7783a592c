#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/desktop/desktop_links.h"
#include "platform_fixture.h"

using namespace platform;

class LinksTest : public PlatformTest {
  protected:
    // An opener that writes each argument it gets on a line of its own.
    std::string RecordingOpener() {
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
    const std::string hostile = "https://frostory.example/a b;touch " + (root / "pwned").string() +
                                " $(id) `id` 'q' \"d\"&x=1|y";
    ASSERT_TRUE(links.OpenUrl(hostile));
    EXPECT_EQ(links.running(), 1u);
    links.WaitAll();
    EXPECT_EQ(ReadLines(root / "args.txt"), std::vector<std::string>{hostile});
    EXPECT_FALSE(std::filesystem::exists(root / "pwned"));

    EXPECT_FALSE(links.OpenUrl("file:///etc/passwd"));
    EXPECT_EQ(links.running(), 0u) << "a refused link starts nothing";
}

TEST_F(LinksTest, AMissingOpenerIsReportedNotFatal) {
    DesktopLinks links((root / "no-such-opener").string());
    EXPECT_FALSE(links.OpenUrl("https://frostory.example"));
    EXPECT_EQ(links.running(), 0u);
}
