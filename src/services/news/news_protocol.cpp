#include "services/news/news_protocol.h"

#include <fmt/format.h>

#include <cctype>
#include <stdexcept>

#include "base/simple_encrypt.h"
#include "engine/core/log.h"
#include "engine/text/number_text.h"

namespace News {

namespace {

// Lines end at LF, CR or CR LF; a line past the end reads as none.
class LineReader {
  public:
    explicit LineReader(const std::string& text) : text_(text) {}
    NullableText Next() {
        if (pos_ >= text_.size()) return std::nullopt;
        const auto end = text_.find_first_of("\r\n", pos_);
        std::string line =
            text_.substr(pos_, end == std::string::npos ? std::string::npos : end - pos_);
        if (end == std::string::npos) {
            pos_ = text_.size();
        } else {
            pos_ = end + 1;
            if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        }
        return line;
    }
    std::size_t pos() const { return pos_; }

  private:
    const std::string& text_;
    std::size_t pos_ = 0;
};

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

}  // namespace

const char* ToString(ResponseTypes type) {
    switch (type) {
        case ResponseTypes::Ok:
            return "Ok";
        case ResponseTypes::ServerError:
            return "ServerError";
        case ResponseTypes::RequestParamError:
            return "RequestParamError";
        case ResponseTypes::UpdateRequired:
            return "UpdateRequired";
        case ResponseTypes::UpdateRecommended:
            return "UpdateRecommended";
        default:
            return "Unknown";
    }
}

std::string Request::CookieText(const std::vector<std::string>& cookies) {
    std::string text;
    for (const std::string& cookie : cookies) {
        for (const char c : cookie) {
            const auto u = static_cast<unsigned char>(c);
            if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~')
                text += c;
            else
                text += fmt::format("%{:02X}", u);
        }
        text += ';';
    }
    return text;
}

std::string Request::MakeRequestString(const std::string& cookie,
                                       const std::string& versionLastRecommended,
                                       engine::DateTime firstRunTime, std::int32_t hoursPlayed,
                                       bool encrypt, const RequestFacts& facts,
                                       int utcOffsetMinutes) {
    using namespace RequestParams;
    std::string s;
    s += fmt::format("&{}={}", RequestParams::ApiVersion, News::ApiVersion::Version);
    const std::size_t deviceAt = s.size();
    s += std::string("&") + DeviceId + "=" + facts.deviceId;
    const std::size_t deviceEnd = s.size();
    s += std::string("&") + Platform + "=" + platform;
    s += std::string("&") + VersionNumber + "=" + facts.version;
    s += std::string("&") + VersionLastRecommended + "=" + versionLastRecommended;
    s += std::string("&") + Affiliate + "=" + facts.affiliate;
    s += std::string("&") + Language + "=" + facts.language;
    const auto utc = firstRunTime.AddSeconds(-60.0 * utcOffsetMinutes);
    s += std::string("&") + FirstRun + "=" + engine::DoubleToString(utc.ToOleDate());
    s += fmt::format("&{}={}", HoursUsage, hoursPlayed);
    const std::size_t cookieAt = s.size();
    s += std::string("&") + Cookie + "=" + cookie;
    // The device id and the cookies identify the player: the log shows neither.
    engine::Log::Info("Request.MakeRequestString(): request = {}&{}=...{}&{}=...",
                      s.substr(0, deviceAt), DeviceId, s.substr(deviceEnd, cookieAt - deviceEnd),
                      Cookie);
    if (!encrypt) return s;
    Util::SimpleEncrypt::SimpleEncryptURL(s);
    return "p=" + s;
}

std::optional<std::string> Response::VerifyingDecrypt(const std::string& text) {
    return Util::SimpleEncrypt::SimpleDecryptURL_UseVerification(std::string_view(text));
}

Response Response::FromStream(const std::string& stream, const Decrypt& decrypt) {
    std::optional<std::string> plain;
    try {
        plain = decrypt(stream);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("news response does not unscramble: ") + e.what());
    }
    if (!plain) throw std::runtime_error("news response does not unscramble");

    LineReader lines(*plain);
    const auto first = lines.Next();
    const auto typeNumber = first ? engine::ParseInt(Trim(*first)) : std::nullopt;
    if (!typeNumber) throw std::runtime_error("news response type is no integer");
    const auto type = (*typeNumber >= 0 && *typeNumber <= 5)
                          ? static_cast<ResponseTypes>(*typeNumber)
                          : ResponseTypes::Unknown;
    Response r(type);
    r.EncryptedString = stream;
    if (type == ResponseTypes::UpdateRequired) {
        r.RequiredVersion = lines.Next();
        r.OverrideUpdateUrl = lines.Next();
    } else if (type == ResponseTypes::UpdateRecommended) {
        r.RecommendedVersion = lines.Next();
        r.UpdateMessage = lines.Next();
        r.OverrideUpdateUrl = lines.Next();
    }
    const auto countLine = lines.Next();
    const auto parsedCount = countLine ? engine::ParseInt(Trim(*countLine)) : std::nullopt;
    const int count = parsedCount.value_or(0);
    if (count < 0) throw std::runtime_error("news announcement count is negative");
    // A count larger than the body itself is a damaged or hostile reply.
    if (static_cast<std::size_t>(count) > plain->size())
        throw std::runtime_error("news announcement count exceeds the body");
    r.Announcements.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto ck = lines.Next();
        auto txt = lines.Next();
        auto btn = lines.Next();
        auto img = lines.Next();
        auto url = lines.Next();
        r.Announcements.emplace_back(std::move(ck), std::move(txt), std::move(btn), std::move(img),
                                     std::move(url));
    }
    const auto trailer = lines.Next();
    if (trailer == "D") r.ForceSlackDisabled = true;
    r.StoredString = r.EncryptedString;
    if (trailer == "U") {
        const std::size_t tokenAt = lines.pos();
        r.SlackClientToken = lines.Next().value_or("");
        if (!r.SlackClientToken->empty()) {
            // The reporting token is a secret: the stored copy keeps the line, empty, and the
            // token lives only in this process.
            std::string redacted = *plain;
            redacted.erase(tokenAt, r.SlackClientToken->size());
            Util::SimpleEncrypt::SimpleEncryptURL(redacted);
            r.StoredString = std::move(redacted);
        }
    }
    return r;
}

std::string Response::ToString() const {
    return std::string("{\n  Type: ") + News::ToString(Type) +
           ",\n  RequiredVersion: " + RequiredVersion.value_or("") +
           "\n  RecommenddedVersion: " + RecommendedVersion.value_or("") + "\n}";
}

}  // namespace News
