#pragma once
// The news exchange's wire format. The request is one query text of
// "&key=value" pairs, scrambled into the single parameter "p"; the response
// is a scrambled text of lines: a type, the update lines its type calls for,
// an announcement count and five lines per announcement, then a trailer
// that can switch error reporting off ("D") or hand it a new token ("U").
// Parsing is all or nothing: a response either parses or is none.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/date_time.h"

namespace News {

enum class ResponseTypes : std::int32_t {
    Unknown = 0,
    Ok = 1,
    ServerError = 2,
    RequestParamError = 3,
    UpdateRequired = 4,
    UpdateRecommended = 5,
};
const char* ToString(ResponseTypes type);

namespace ApiVersion {
inline constexpr int Version = 1;
}

namespace RequestParams {
inline constexpr const char* ApiVersion = "av";
inline constexpr const char* DeviceId = "mid";
inline constexpr const char* Platform = "pf";
inline constexpr const char* VersionNumber = "vern";
inline constexpr const char* VersionLastRecommended = "verl";
inline constexpr const char* Affiliate = "aff";
inline constexpr const char* Language = "lang";
inline constexpr const char* FirstRun = "frun";
inline constexpr const char* HoursUsage = "hrs";
inline constexpr const char* Cookie = "cke";
}  // namespace RequestParams

// A text that may be missing (a line past the end of the body) as opposed to empty.
using NullableText = std::optional<std::string>;

struct AnnouncementShared {
    AnnouncementShared() = default;
    AnnouncementShared(NullableText cookie, NullableText text, NullableText button,
                       NullableText image, NullableText url)
        : ck(std::move(cookie)),
          txt(std::move(text)),
          btn(std::move(button)),
          img(std::move(image)),
          url(std::move(url)) {}

    const NullableText& cookie() const { return ck; }
    const NullableText& text() const { return txt; }
    const NullableText& button() const { return btn; }
    const NullableText& image() const { return img; }
    const NullableText& Url() const { return url; }

    NullableText ck, txt, btn, img, url;
};

// What the request reports about the device and the player.
struct RequestFacts {
    std::string deviceId;
    std::string version;  // a.b.c
    std::string affiliate;
    std::string language;
};

class Request {
  public:
    static constexpr const char* platform = "Android";

    // The cookies of the announcements shown, each followed by a semicolon. A cookie is the
    // server's text: anything but letters, digits and "-._~" is percent-encoded, so that no
    // cookie can end itself early or add a parameter of its own to the query.
    static std::string CookieText(const std::vector<std::string>& cookies);
    // The query text; with `encrypt` scrambled into "p=...". `firstRunTime` is local time.
    // The log gets the query without the device id and the cookies.
    static std::string MakeRequestString(const std::string& cookie,
                                         const std::string& versionLastRecommended,
                                         engine::DateTime firstRunTime, std::int32_t hoursPlayed,
                                         bool encrypt, const RequestFacts& facts,
                                         int utcOffsetMinutes);
};

class Response {
  public:
    using Decrypt = std::function<std::optional<std::string>(const std::string&)>;

    explicit Response(ResponseTypes type) : Type(type) {}

    // Unscrambles and parses; throws std::runtime_error when the text does not
    // unscramble, the type is no integer, or the announcement count is
    // negative or larger than the body could hold.
    static Response FromStream(const std::string& stream, const Decrypt& decrypt);
    // The verifying decoder the game uses.
    static std::optional<std::string> VerifyingDecrypt(const std::string& text);

    std::string ToString() const;

    ResponseTypes Type;
    NullableText RequiredVersion;
    NullableText RecommendedVersion;
    NullableText UpdateMessage;
    NullableText OverrideUpdateUrl;
    std::vector<AnnouncementShared> Announcements;
    bool ForceSlackDisabled = false;
    NullableText SlackClientToken;
    std::string EncryptedString;
    // What may be kept on the device: the scrambled text as sent, or, when it hands over a
    // reporting token, scrambled again with the token's line emptied.
    std::string StoredString;
};

}  // namespace News
