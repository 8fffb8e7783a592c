/*
 * Builds a ZIP archive entirely in memory from a list of named byte buffers. Names are sorted and
 * checked before any libzip object exists, so a bad list is refused without cleanup. The archive
 * is then written into a memory source when it is closed, and read back from that same source.
 * Ownership of the sources moves between this code and libzip, so the exits release different sets
 * of objects.
 */
#include "engine/assets/bundle_writer.h"

#include <zip.h>

#include <algorithm>

namespace engine {

namespace {

// Every entry is stamped 2000-01-01 00:00 (any fixed moment serves; ZIP cannot store 1970),
// written as ZIP's own date and time fields: a moment in seconds would be stored as the
// building machine's local time, so the same content packed in another time zone would come
// out as other bytes under another checksum.
constexpr zip_uint16_t kFixedDosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;
// In the date above, years since 1980 start at bit 9, the month at bit 5, and the day fills the
// low bits: 10240 + 32 + 1 = 10273. Midnight is zero.
constexpr zip_uint16_t kFixedDosTime = 0;

bool IsAssetName(const std::string& name) {
    const auto endsWith = [&](const char* suffix) {
        const std::string s(suffix);
        // Strictly longer, so a bare ".png" is refused and `name.front()` below never meets an
        // empty string. The comparison is case-sensitive.
        return name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    if (!endsWith(".glb") && !endsWith(".png")) return false;
    // A NUL would cut the name short later, where it is passed on as a C string.
    if (name.front() == '/' || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    // Walks the parts between slashes. For "models/x.glb" it checks 0 to 6, then 7 to 12, and
    // stops at start 13. "a//b.png" fails on its empty part.
    while (start < name.size()) {
        const auto end = std::min(name.find('/', start), name.size());
        const auto part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> WriteBundle(std::vector<BundleEntry> entries, std::string* error) {
    // Sorting also puts equal names side by side, which the duplicate check below relies on.
    // `entries` is a copy, so the caller's order is unchanged.
    std::sort(entries.begin(), entries.end(), [](const BundleEntry& a, const BundleEntry& b) { return a.name < b.name; });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!IsAssetName(entries[i].name)) {
            Fail(error, "'" + entries[i].name + "' is no asset name (a .glb or .png, no absolute or parent path)");
            return std::nullopt;
        }
        if (i > 0 && entries[i].name == entries[i - 1].name) {
            Fail(error, "'" + entries[i].name + "' appears twice");
            return std::nullopt;
        }
    }
    zip_error_t zerror;
    zip_error_init(&zerror);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &zerror);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_TRUNCATE, &zerror) : nullptr;
    if (!zip) {
        Fail(error, zip_error_strerror(&zerror));
        // A failed open leaves the source with us; a successful one hands it to the archive.
        if (source) zip_source_free(source);
        zip_error_fini(&zerror);
        return std::nullopt;
    }
    zip_source_keep(source);  // read the finished archive back from it after closing
    bool ok = true;
    for (const BundleEntry& entry : entries) {
        // The last argument 0 means libzip neither copies nor frees the bytes, so `entries` must
        // stay untouched until zip_close has read them.
        zip_source_t* data = zip_source_buffer(zip, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index = data ? zip_file_add(zip, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // zip_file_add takes over the data source only when it succeeds.
            if (data) zip_source_free(data);
            ok = Fail(error, entry.name + ": " + zip_strerror(zip));
            break;
        }
        zip_file_set_dostime(zip, static_cast<zip_uint64_t>(index), kFixedDosTime, kFixedDosDate,
                             0);
    }
    if (!ok) {
        // Discarding releases the archive's reference to the source; the one taken by
        // zip_source_keep is still ours to free.
        zip_discard(zip);
        zip_source_free(source);
        zip_error_fini(&zerror);
        return std::nullopt;
    }
    // The entries are actually read and written here. On failure the archive handle stays valid
    // and must be discarded; on success it is gone.
    if (zip_close(zip) != 0) {
        Fail(error, zip_strerror(zip));
        zip_discard(zip);
        zip_source_free(source);
        zip_error_fini(&zerror);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(source, &st) == 0 && zip_source_open(source) == 0) {
        bytes.resize(static_cast<std::size_t>(st.size));
        const zip_int64_t n = zip_source_read(source, bytes.data(), bytes.size());
        zip_source_close(source);
        // Catches a short read as well as the -1 of a read error.
        if (n != static_cast<zip_int64_t>(bytes.size())) ok = Fail(error, "cannot read the archive back");
    } else {
        ok = Fail(error, "cannot read the archive back");
    }
    zip_source_free(source);
    zip_error_fini(&zerror);
    if (!ok) return std::nullopt;
    return bytes;
}

}  // namespace engine
