// frostory-content: makes the game's items, renders their thumbnails and the
// level previews, and packs the content server's tree with the built catalogues.
//
//   frostory-content --resources DIR --out DIR [--no-pictures]
//   frostory-content --check-labels [--strict] [--episode N] [--known FILE] [--size WxH]
//                    [--framing] [--lines] [--hints [--every-hint]] [--no-banner]
//
// The label check opens every level of the built tree beside the program (or those of episode
// N, counted from 0) at 540 x 960 (or W x H) and lists the number labels that read as one, run
// off their part or are too small to read, the tier bodies that show no number, and the cakes
// whose tiers or plate run off the screen or under the palette strip (with --framing, every
// level's room round its cake follows, and with --lines each level's labels that touch the ink's
// lines), and the labels that read as one in each level's full view (with --hints, also the
// number a hint on the scene or the table points at that its view cuts or shrinks); with
// --strict a level that has one fails it. With --every-hint as well, every other palette entry is
// hinted too, and the numbers those views cut, leave out, show among the top buttons, off their
// part or run together are counted, and listed with --lines, but fail no level. FILE names
// levels ("sweetstart/4"), one a line, that are known to fail still: they do not fail the check,
// but one of them that passes does, so that the list only shrinks. With --no-banner the levels
// open as for a player the ad network serves no banner: the screen's layout is not lifted for
// one, and the cake stands larger.

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "content/label_check.h"
#include "content/pipeline.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--check-labels") == 0) {
        bool strict = false;
        std::string knownFile;
        content::LabelCheckOptions check;
        for (int i = 2; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--strict") {
                strict = true;
            } else if (arg == "--episode" && i + 1 < argc && std::isdigit(*argv[i + 1])) {
                check.episode = std::atoi(argv[++i]);
            } else if (arg == "--known" && i + 1 < argc) {
                knownFile = argv[++i];
            } else if (arg == "--size" && i + 1 < argc &&
                       std::sscanf(argv[i + 1], "%dx%d", &check.screen.x, &check.screen.y) == 2 &&
                       check.screen.x > 0 && check.screen.y > 0) {
                ++i;
            } else if (arg == "--framing") {
                check.framingFigures = true;
            } else if (arg == "--lines") {
                check.lineFigures = true;
            } else if (arg == "--hints") {
                check.hintViews = true;
            } else if (arg == "--every-hint") {
                check.everyHint = true;
            } else if (arg == "--no-banner") {
                check.banner = false;
            } else {
                std::fprintf(stderr,
                             "usage: frostory-content --check-labels [--strict] [--episode N] "
                             "[--known FILE] [--size WxH] [--framing] [--lines] [--hints [--every-hint]] "
                             "[--no-banner]\n");
                return 2;
            }
        }
        std::vector<std::string> known, failing, checked;
        if (!knownFile.empty()) {
            std::ifstream in(knownFile);
            if (!in) {
                std::fprintf(stderr, "frostory-content: cannot read %s\n", knownFile.c_str());
                return 1;
            }
            for (std::string line; std::getline(in, line);)
                if (!line.empty() && line[0] != '#') known.push_back(line);
        }
        if (content::CheckEveryLevelsLabels(std::cout, check, &failing, &checked) < 0) {
            std::fprintf(stderr, "frostory-content: the levels could not be opened\n");
            return 1;
        }
        const auto listed = [](const std::vector<std::string>& list, const std::string& level) {
            return std::find(list.begin(), list.end(), level) != list.end();
        };
        int wrong = 0;
        for (const auto& level : failing)
            if (!listed(known, level)) ++wrong;
        for (const auto& level : known)
            if (listed(checked, level) && !listed(failing, level)) {
                std::cout << level << ": passes now; take it off " << knownFile << '\n';
                ++wrong;
            }
        return strict && wrong > 0 ? 1 : 0;
    }
    content::PipelineOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--resources" && i + 1 < argc) {
            options.resources = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            options.out = argv[++i];
        } else if (arg == "--no-pictures") {
            options.pictures = false;
        } else {
            std::fprintf(stderr,
                         "usage: frostory-content --resources DIR --out DIR [--no-pictures]\n");
            return 2;
        }
    }
    if (options.resources.empty() || options.out.empty()) {
        std::fprintf(stderr, "usage: frostory-content --resources DIR --out DIR [--no-pictures]\n");
        return 2;
    }
    // On a terminal one line keeps being rewritten; in a log every step gets its own line.
    const bool terminal = ::isatty(2);
    options.progress = [terminal](const std::string& line) {
        std::fprintf(stderr, terminal ? "\r\033[Kfrostory-content %s" : "frostory-content %s\n",
                     line.c_str());
    };
    std::string error;
    const bool ok = content::RunPipeline(options, &error);
    if (terminal) std::fprintf(stderr, "\n");
    if (!ok) {
        std::fprintf(stderr, "frostory-content: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
