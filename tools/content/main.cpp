// frostory-content: makes the game's items, renders their thumbnails and the
// level previews, and packs the content server's tree with the built catalogues.
//
//   frostory-content --resources DIR --out DIR [--no-pictures]
//   frostory-content --check-labels [--strict]
//
// The label check opens every level of the built tree beside the program and lists the
// number labels that touch or run off their part; with --strict a level that has one fails it.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "content/label_check.h"
#include "content/pipeline.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--check-labels") == 0) {
        const bool strict = argc == 3 && std::strcmp(argv[2], "--strict") == 0;
        if (argc > 3 || (argc == 3 && !strict)) {
            std::fprintf(stderr, "usage: frostory-content --check-labels [--strict]\n");
            return 2;
        }
        const int failing = content::CheckEveryLevelsLabels(std::cout);
        if (failing < 0) {
            std::fprintf(stderr, "frostory-content: the levels could not be opened\n");
            return 1;
        }
        return strict && failing > 0 ? 1 : 0;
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
