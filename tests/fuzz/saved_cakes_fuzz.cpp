// The saved-cakes manifest. Whatever entries are read must be written and
// read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cake/cake_info.h"
#include "designer/tools/serialization_manager.h"
#include "fuzz_quiet.h"

namespace {

void WriteManifest(const std::string& text) {
    const auto folder = SerializationManager::saveFolder();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);  // moved-aside copies of earlier inputs
    std::filesystem::create_directories(folder, ec);
    std::ofstream(folder / SerializationManager::kManifestFile, std::ios::binary) << text;
}

std::string ReadStore() {
    SerializationManager::Reset();
    auto& store = SerializationManager::instance();
    for (const auto& entry : store.GetSavedEntries()) (void)store.LoadCake(*entry);
    return store.ManifestText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Quiet();
    WriteManifest(std::string(reinterpret_cast<const char*>(data), size));
    const std::string read = ReadStore();
    WriteManifest(read);
    if (ReadStore() != read) std::abort();  // a saved entry that does not read back
    return 0;
}
