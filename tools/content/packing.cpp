/*
 * Reads the build's sources, writes its results and turns pictures into PNGs, sheets and half-size
 * copies. Pack serialises the entries once, checks the size, then hands the same bytes to
 * WriteIfChanged for each platform folder; that reads any old file back through ReadText and calls
 * WriteFile only when the contents differ. The Packed value it returns goes to BundleRecord for
 * the catalogue. Problems found here are thrown as Failure, and no state is kept between calls.
 */
#include "content/packing.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "base/crc32.h"

namespace content {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using nlohmann::json;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

json ReadJson(const fs::path& path) {
    // A missing file's Failure passes straight through; only the parser's own exceptions are
    // caught, to put the path in front of their message.
    try {
        return json::parse(ReadText(path));
    } catch (const json::exception& e) {
        throw Failure(path.string() + ": " + e.what());
    }
}

void WriteFile(const fs::path& path, const void* data, std::size_t size) {
    fs::create_directories(path.parent_path());
    // The temporary name lies in the target's own folder, so the rename stays within one file
    // system and replaces the old file in one step.
    const fs::path temp = path.string() + ".part";
    {
        // The inner block closes the stream, flushing its buffer, before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) throw Failure("cannot write " + path.string());
    }
    fs::rename(temp, path);
}

void WriteFile(const fs::path& path, const std::string& text) {
    WriteFile(path, text.data(), text.size());
}

// Writes only when the bytes differ, so unchanged bundles keep their file times.
static void WriteIfChanged(const fs::path& path, const Bytes& bytes) {
    std::error_code ec;
    // Equal sizes must be established first: std::equal below takes its length from the old file
    // alone and would otherwise run past the end of `bytes`.
    if (fs::exists(path, ec) && fs::file_size(path, ec) == bytes.size()) {
        const std::string old = ReadText(path);
        if (std::equal(old.begin(), old.end(), bytes.begin())) return;
    }
    WriteFile(path, bytes.data(), bytes.size());
}

Packed Pack(const fs::path& dir, const std::string& name, std::vector<engine::BundleEntry> entries,
            std::uint64_t warnAbove) {
    std::string error;
    auto bytes = engine::WriteBundle(std::move(entries), &error);
    if (!bytes) throw Failure(fmt::format("bundle {}: {}", name, error));
    // Checked before either folder is touched, so a refused bundle leaves the earlier ones in
    // place. A size of exactly `warnAbove` passes.
    if (bytes->size() > warnAbove)
        throw Failure(fmt::format("bundle {} is {} bytes, over the {} the game warns at", name,
                                  bytes->size(), warnAbove));
    for (const char* platform : {"android", "ios"})
        WriteIfChanged(dir / platform / (name + ".bundle"), *bytes);
    return {Util::Crc32::Calc(*bytes), static_cast<std::uint32_t>(bytes->size())};
}

json BundleRecord(const std::string& name, const Packed& p) {
    // Both platforms get the same bytes, so the same checksum and size.
    return {{"name", name},
            {"androidChecksum", p.checksum},
            {"iosChecksum", p.checksum},
            {"androidSize", p.size},
            {"iosSize", p.size}};
}

Bytes Png(const engine::Image& image) {
    return engine::EncodePng(image);
}

engine::Image ContactSheet(const std::vector<engine::Image>& pictures, int columns) {
    engine::Image sheet;
    if (pictures.empty()) return sheet;
    int cellW = 0, cellH = 0;
    for (const auto& p : pictures)
        cellW = std::max(cellW, p.width), cellH = std::max(cellH, p.height);
    const int gap = 8;
    // Fewer pictures than columns narrow the sheet. `columns` must be at least 1, as the row
    // count, rounded up, divides by it: 23 pictures in 10 columns give 32 / 10 = 3 rows.
    columns = std::min<int>(columns, static_cast<int>(pictures.size()));
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    sheet.width = columns * (cellW + gap) + gap;
    sheet.height = rows * (cellH + gap) + gap;
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
    for (std::size_t i = 0; i < sheet.pixels.size(); i += 4) {
        sheet.pixels[i] = 246, sheet.pixels[i + 1] = 236, sheet.pixels[i + 2] = 222,
        sheet.pixels[i + 3] = 255;
    }
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const int col = static_cast<int>(k) % columns, row = static_cast<int>(k) / columns;
        // With two rows of cells 100 high the sheet is 224 high: row 0 starts at y 116 and row 1
        // at 8. A picture smaller than its cell sits in the cell's bottom left corner.
        const int x0 = gap + col * (cellW + gap);
        // Rows start at the bottom: the first picture goes top left.
        const int y0 = sheet.height - (gap + (row + 1) * (cellH + gap)) + gap;
        const auto& p = pictures[k];
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const std::uint8_t* s = p.At(x, y);
                std::uint8_t* d =
                    &sheet.pixels[(static_cast<std::size_t>(y0 + y) * sheet.width + x0 + x) * 4];
                // Alpha is copied too, not blended, so a clear pixel replaces the paper.
                std::copy(s, s + 4, d);
            }
    }
    return sheet;
}

engine::Image Half(const engine::Image& in) {
    engine::Image out;
    // An odd last column or row is dropped: a width of 5 gives 2, read from columns 0 to 3.
    out.width = in.width / 2;
    out.height = in.height / 2;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                const int sum = in.At(2 * x, 2 * y)[c] + in.At(2 * x + 1, 2 * y)[c] +
                                in.At(2 * x, 2 * y + 1)[c] + in.At(2 * x + 1, 2 * y + 1)[c];
                // Adding 2 rounds to the nearest: a sum of 6 gives 2, and the largest, 1020, gives
                // 255.
                out.pixels[(static_cast<std::size_t>(y) * out.width + x) * 4 + c] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
    return out;
}

}  // namespace content
