// The news server's response, as it arrives (scrambled) and as the parser
// sees it once unscrambled, and the news client's stored record.
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "base/simple_encrypt.h"
#include "engine/text/date_time.h"
#include "fuzz_quiet.h"
#include "services/news/news_protocol.h"
#include "services/news/news_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Quiet();
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        break;  // the body as received
    case 1:
        Util::SimpleEncrypt::SimpleEncryptURL(text, 3, 25, 0);  // as the server scrambles it
        break;
    default: {
        const auto record = NewsRecord::PrefsJSON::FromJson(text);
        (void)engine::DateTime::FromOleDate(record.fr);
        // The cookies go back to the server as one value: none may add a parameter of its own.
        std::vector<std::string> cookies;
        for (const auto& c : record.cookies) cookies.push_back(c.c);
        if (News::Request::CookieText(cookies).find_first_of("&=") != std::string::npos)
            std::abort();
        if (NewsRecord::PrefsJSON::FromJson(record.ToJson()).ToJson() != record.ToJson()) std::abort();
        return 0;
    }
    }
    try {
        const auto response = News::Response::FromStream(text, &News::Response::VerifyingDecrypt);
        (void)response.ToString();
    } catch (const std::runtime_error&) {
        // the documented refusal of a damaged body
    }
    return 0;
}
