// frostory-content: makes the game's items, renders their thumbnails and the
// level previews, and packs the content server's tree with the built catalogues.
//
//   frostory-content --resources DIR --out DIR [--no-pictures]

#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "content/pipeline.h"

int main(int argc, char** argv) {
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
            std::fprintf(stderr, "usage: frostory-content --resources DIR --out DIR [--no-pictures]\n");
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
        std::fprintf(stderr, terminal ? "\r\033[Kfrostory-content %s" : "frostory-content %s\n", line.c_str());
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
