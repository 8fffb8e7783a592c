/*
 * Gathers the machine's facts once, at construction, and answers later queries from those members;
 * screen size and refresh rate are instead asked of SDL at each call, since they can change. Every
 * source has a fallback, so a missing firmware file, an unset locale or an uninitialised video
 * system still gives a usable value. The two ids come from a record on disk and are made when that
 * lacks them.
 */
#include "platform/desktop/desktop_device.h"

#include <SDL.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/log.h"
#include "platform/desktop/files.h"

namespace platform {

namespace {

constexpr int kDefaultRefreshRate = 60;
constexpr const char* kProductNamePath = "/sys/devices/virtual/dmi/id/product_name";

std::string Trim(std::string s) {
    // The unsigned char parameter matters: isspace is undefined for negative values, which bytes
    // above 127 become where char is signed.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    // base() of the reverse iterator points just past the last non-space character, so the erase
    // removes the tail only. For an all-blank string the line above has already left nothing, and
    // this erases an empty range.
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

std::string RandomHex(int bytes) {
    std::random_device device;
    std::string hex;
    // Keeps the low 8 bits of each draw and pads to two digits, so 8 bytes always give 16
    // characters.
    for (int i = 0; i < bytes; ++i) hex += fmt::format("{:02x}", device() & 0xff);
    return hex;
}

// A random (version 4) UUID, as advertising ids are written.
std::string RandomUuid() {
    std::string h = RandomHex(16);
    h[12] = '4';
    // The variant digit must be 8, 9, a or b. The low two bits of the random digit choose it: "e"
    // is 14, 14 & 3 is 2, which gives "a".
    h[16] = "89ab"[std::stoi(h.substr(16, 1), nullptr, 16) & 3];
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) +
           "-" + h.substr(20);
}

}  // namespace

Locale ParseLocale(const std::string& name) {
    Locale locale{"en", ""};
    // Cuts the encoding and the modifier: "de_DE@euro" leaves "de_DE". With neither present,
    // find_first_of returns npos and substr keeps the whole name.
    std::string base = name.substr(0, name.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX") return locale;
    const auto sep = base.find_first_of("_-");
    // Without a separator sep is npos, so all of base is the language and the country stays empty.
    // "_US" gives an empty language, which keeps "en", and country "US".
    std::string language = base.substr(0, sep);
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!language.empty()) locale.language = language;
    if (sep != std::string::npos) {
        locale.country = base.substr(sep + 1);
        std::transform(locale.country.begin(), locale.country.end(), locale.country.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    }
    return locale;
}

Locale SystemLocale() {
    // The order is the precedence: LC_ALL overrides the others. A variable set to an empty string
    // counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return ParseLocale(value);
    return ParseLocale("C");
}

DesktopDevice::DesktopDevice(DesktopDeviceOptions options) : options_(std::move(options)) {
    model_ = Trim(ReadTextFile(kProductNamePath).value_or(""));
    if (model_.empty()) model_ = "Desktop";
    char host[256] = {};
    // gethostname need not terminate a name it truncates; holding back one byte of the zeroed
    // buffer keeps the string terminated.
    name_ = gethostname(host, sizeof host - 1) == 0 ? host : "desktop";
    utsname uts{};
    os_ = uname(&uts) == 0 ? fmt::format("{} {}", uts.sysname, uts.release) : "Linux";
    const Locale locale = SystemLocale();
    language_ = locale.language;
    country_ = locale.country;
    LoadIds();
}

void DesktopDevice::LoadIds() {
    const std::string path = options_.dataDir + "/device.json";
    if (const auto json = ReadJsonRecord(path, "DesktopDevice")) {
        advertisingId_ = JsonField(*json, "advertisingId", std::string());
        deviceId_ = JsonField(*json, "deviceId", std::string());
    }
    // The ids are the player's: like the preferences, the record is for this user's eyes only.
    if (!advertisingId_.empty() && !deviceId_.empty()) {
        RestrictToOwner(path);
        return;
    }
    // Each id is filled in separately, so a record holding just one keeps it and gains the other,
    // and both are then written back.
    if (advertisingId_.empty()) advertisingId_ = RandomUuid();
    if (deviceId_.empty()) deviceId_ = RandomHex(8);
    const nlohmann::json json = {{"advertisingId", advertisingId_}, {"deviceId", deviceId_}};
    WriteTextFileAtomically(path, json.dump(), true);
}

glm::ivec2 DesktopDevice::screenSize() const {
    if (options_.screenSize) return options_.screenSize();
    // SDL is asked only once its video system is up. A missing GL window or a zero size falls
    // through to the fallback.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_Window* window = SDL_GL_GetCurrentWindow()) {
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(window, &w, &h);
            if (w > 0 && h > 0) return {w, h};
        }
    }
    return options_.fallbackSize;
}

engine::Rect DesktopDevice::safeArea() const {
    const glm::ivec2 size = screenSize();
    return {0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y)};
}

int DesktopDevice::refreshRate() const {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_DisplayMode mode{};
        // SDL reports a rate of 0 when it does not know it, hence the check beyond the return
        // code.
        if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
            return mode.refresh_rate;
    }
    return kDefaultRefreshRate;
}

std::string DesktopDevice::temporaryFolder() const {
    const std::string folder = options_.cacheDir + "/tmp";
    // Owner only, also when it was there already: other users share the machine.
    if (!MakePrivateDirectories(folder) || ::chmod(folder.c_str(), S_IRWXU) != 0)
        engine::Log::Warning("DesktopDevice: cannot make {} private", folder);
    return folder;
}

}  // namespace platform
