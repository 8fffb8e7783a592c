#include "base/slack_channel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/support/headless_engine.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/net/http_client.h"
#include "engine/storage/json_node.h"
#include "engine/support/test_server.h"

using Base::Log;
using Base::SlackChannel;

namespace {

constexpr const char* kToken = "xoxb-123456789012-1234567890123-AbCdEfGhIjKlMnOpQrStUvWx";

struct Received {
    std::string path;
    std::string query;
    std::string authorization;
    std::string contentType;
    std::string body;
    std::map<std::string, std::string> files;  // multipart file name -> content
};

std::string Decode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The fields of a url-encoded form, in order.
std::vector<std::pair<std::string, std::string>> Fields(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> out;
    while (!body.empty()) {
        const auto amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        const auto eq = pair.find('=');
        out.emplace_back(Decode(pair.substr(0, eq)),
                         eq == std::string_view::npos ? "" : Decode(pair.substr(eq + 1)));
        if (amp == std::string_view::npos) break;
        body.remove_prefix(amp + 1);
    }
    return out;
}

class SlackChannelTest : public testing::Test {
  protected:
    void SetUp() override {
        engine_ = base_testing::HeadlessEngine(1.f / 60.f);
        engine::Time().FreezeWallClock(std::chrono::sys_days(std::chrono::year(2026) / 3 / 14) +
                                       std::chrono::hours(9));

        auto record = [this](const httplib::Request& req, httplib::Response& res) {
            Received r;
            r.path = req.path;
            if (auto q = req.target.find('?'); q != std::string::npos)
                r.query = req.target.substr(q + 1);
            r.authorization = req.get_header_value("Authorization");
            r.contentType = req.get_header_value("Content-Type");
            r.body = req.body;
            for (const auto& [name, file] : req.files) r.files[name] = file.content;
            std::lock_guard lock(mutex_);
            received_.push_back(std::move(r));
            res.set_content("{\"ok\":true}", "application/json");
        };
        server_.server().Post(R"(/api/.*)", record);
        server_.server().Post("/hook", record);
        base_ = server_.Start();
    }

    SlackChannel::Settings AppSettings() {
        SlackChannel::Settings s;
        s.channel = "errors";
        s.tokenSlackApp = kToken;
        s.fromDefault = "AppClient";
        s.apiUrl = base_ + "/api/";
        s.http = &http_;
        return s;
    }
    SlackChannel::Settings HookSettings() {
        SlackChannel::Settings s;
        s.webHook = base_ + "/hook";
        s.fromDefault = "AppClient";
        s.http = &http_;
        return s;
    }

    // Requests reach the server's threads in any order; tests that compare
    // them one by one let each finish before the next.
    template <class R>
    R Sent(R request) {
        Drain();
        return request;
    }

    // Runs the client until every request it was given has ended.
    void Drain() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (http_.activeCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            http_.Poll();
            http_.WaitForActivity(20);
        }
        http_.Poll();
    }
    std::vector<Received> received() {
        Drain();
        std::lock_guard lock(mutex_);
        return received_;
    }
    void Advance(double seconds) {
        engine::Time().ShiftWallClock(std::chrono::seconds(static_cast<long>(seconds)));
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::HttpClient http_;
    engine::testing::TestServer server_;
    std::string base_;
    std::mutex mutex_;
    std::vector<Received> received_;
};

}  // namespace

TEST_F(SlackChannelTest, AppMessageCarriesTheTokenOnlyInItsHeader) {
    SlackChannel channel(AppSettings(), true, false);
    ASSERT_TRUE(Sent(channel.SendAsync("Crash in level 3", "Pixel 7")));
    SlackChannel::SlackMsgText msg;
    msg.text = "Report";
    msg.attachments = {{{"Device", "Pixel", true}, {"Stack", "at A", false}, {"Log", "x", false}}};
    ASSERT_TRUE(Sent(channel.SendAsync(msg)));
    SlackChannel::SlackMsgText empty;
    ASSERT_TRUE(Sent(channel.SendAsync(empty)));

    const auto got = received();
    ASSERT_EQ(got.size(), 3u);
    for (const Received& r : got) {
        EXPECT_EQ(r.path, "/api/chat.postMessage");
        EXPECT_EQ(r.authorization, std::string("Bearer ") + kToken);
        EXPECT_EQ(r.body.find(kToken), std::string::npos);
        EXPECT_EQ(r.query.find(kToken), std::string::npos);
        EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
    }
    using F = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(Fields(got[0].body),
              (F{{"text", "Crash in level 3"}, {"username", "Pixel 7"}, {"channel", "errors"}}));
    EXPECT_EQ(Fields(got[1].body),
              (F{{"text", "Report\n\nDevice: Pixel          \n\nStack\nat A\n\nLog\nx\n"},
                 {"username", "AppClient"},
                 {"channel", "errors"}}));
    // No text: no "text" field.
    EXPECT_EQ(Fields(got[2].body), (F{{"username", "AppClient"}, {"channel", "errors"}}));
    EXPECT_FALSE(channel.lastError);
    EXPECT_EQ(channel.ToString(), "SlackChannel: errors");
}

TEST_F(SlackChannelTest, FileUploadsGoToFilesUpload) {
    SlackChannel channel(AppSettings(), true, false);
    const auto path = std::filesystem::path(testing::TempDir()) / "slack_upload.log";
    std::ofstream(path) << "line one\nline two\n";

    SlackChannel::SlackMsgText onDisk;
    onDisk.text = "Log & trace";
    onDisk.from = "Pixel 7";
    onDisk.fileUpload = SlackChannel::SlackMsgText::FileUpload{"player.log", "", path.string()};
    ASSERT_TRUE(Sent(channel.SendAsync(onDisk)));
    // Unsupported options are recorded, and the upload still went.
    ASSERT_TRUE(channel.lastError);
    EXPECT_EQ(channel.lastError->message,
              "Slack does not support specifying 'from' for file upload msgs");

    SlackChannel::SlackMsgText inMemory;
    inMemory.text = "Inline";
    inMemory.attachments = {{{"a", "b", true}}};
    inMemory.fileUpload = SlackChannel::SlackMsgText::FileUpload{"state.json", "{\"level\":3}", ""};
    ASSERT_TRUE(Sent(channel.SendAsync(inMemory)));
    EXPECT_EQ(channel.lastError->message,
              "Slack does not support attachments for file upload msgs");

    const auto got = received();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].path, "/api/files.upload");
    EXPECT_EQ(got[0].authorization, std::string("Bearer ") + kToken);
    EXPECT_EQ(got[0].query, "channels=errors&initial_comment=Log%20%26%20trace&title=player.log");
    EXPECT_EQ(got[0].files.at("file"), "line one\nline two\n");
    EXPECT_EQ(got[0].body.find(kToken), std::string::npos);

    EXPECT_EQ(got[1].path, "/api/files.upload");
    EXPECT_EQ(got[1].query, "");
    using F = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(Fields(got[1].body), (F{{"channels", "errors"},
                                      {"initial_comment", "Inline"},
                                      {"title", "state.json"},
                                      {"content", "{\"level\":3}"}}));
    std::filesystem::remove(path);
}

TEST_F(SlackChannelTest, WebhookPayloadIsEscapedAndFormEncoded) {
    SlackChannel channel(HookSettings(), true, false);
    ASSERT_TRUE(Sent(channel.SendAsync("a & b", "Pixel")));
    const std::string hostile = "line\nbreak \"quoted\" back\\slash 1+1=2 %22 %26 \t end";
    SlackChannel::SlackMsgText msg;
    msg.text = hostile;
    msg.useRedAttachmentLine = true;
    msg.attachments = {{{"Device", "Pixel \"7\"", true}, {"Stack", "at A\nat B", false}}};
    ASSERT_TRUE(Sent(channel.SendAsync(msg)));

    const auto got = received();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].path, "/hook");
    EXPECT_TRUE(got[0].body.starts_with("payload="));
    EXPECT_NE(got[0].body.find("%26"), std::string::npos);
    EXPECT_EQ(got[0].authorization, "");
    const auto plain = Fields(got[0].body);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].second, R"({ "text": "a & b","username": "Pixel",})");

    const auto rich = Fields(got[1].body);
    ASSERT_EQ(rich.size(), 1u);
    EXPECT_EQ(rich[0].first, "payload");
    // The payload reads back to exactly what was sent, whatever the text held.
    const auto node = engine::JsonNode::Parse(rich[0].second);
    ASSERT_TRUE(node) << rich[0].second;
    EXPECT_EQ((*node)["text"].AsString(), hostile);
    EXPECT_EQ((*node)["username"].AsString(), "AppClient");
    const auto& attachment = (*node)["attachments"][std::size_t{0}];
    EXPECT_EQ(attachment["color"].AsString(), "danger");
    EXPECT_EQ(attachment["fields"][std::size_t{0}]["value"].AsString(), "Pixel \"7\"");
    EXPECT_EQ(attachment["fields"][std::size_t{0}]["short"].AsBool(), true);
    EXPECT_EQ(attachment["fields"][std::size_t{1}]["value"].AsString(), "at A\nat B");
    EXPECT_FALSE(attachment["fields"][std::size_t{1}].Has("short"));
}

TEST_F(SlackChannelTest, WebhookRefusesFileUploads) {
    SlackChannel channel(HookSettings(), true, false);
    SlackChannel::SlackMsgText msg;
    msg.fileUpload = SlackChannel::SlackMsgText::FileUpload{"t", "c", ""};
    EXPECT_FALSE(channel.SendAsync(msg));
    ASSERT_TRUE(channel.lastError);
    EXPECT_EQ(channel.lastError->message, "While trying to send message to slack");
    EXPECT_TRUE(channel.lastError->exception);
    EXPECT_TRUE(received().empty());
}

TEST_F(SlackChannelTest, DisabledChannelSendsNothing) {
    SlackChannel channel(AppSettings(), false, true);
    EXPECT_FALSE(channel.SendAsync("hello"));
    EXPECT_FALSE(channel.lastError);
    EXPECT_TRUE(received().empty());
}

TEST_F(SlackChannelTest, BurstMutesTheChannelAfterOneNotice) {
    SlackChannel channel(AppSettings(), true, false);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Sent(channel.SendAsync("m" + std::to_string(i)))) << i;
        Advance(1);
    }
    EXPECT_FALSE(channel.SendAsync("m5"));
    ASSERT_TRUE(channel.lastError);
    EXPECT_EQ(channel.lastError->message, "Unable to send slack message do to throttler");
    EXPECT_TRUE(channel.messagesLimiter.isMuted());

    auto got = received();
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(Fields(got[5].body)[0].second, channel.limitReachedMessage());
    EXPECT_EQ(Fields(got[5].body)[1].second, "AppClient");

    Advance(290);  // 295 s into the mute
    EXPECT_FALSE(channel.SendAsync("still muted"));
    Advance(10);
    EXPECT_FALSE(channel.messagesLimiter.isMuted());
    EXPECT_TRUE(channel.SendAsync("back"));
    got = received();
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(Fields(got[6].body)[0].second, "back");
}

TEST_F(SlackChannelTest, FullWindowThatRanOutRefusesOnceWithoutMuting) {
    SlackChannel channel(AppSettings(), true, false);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(channel.SendAsync("m"));
    Advance(11);
    EXPECT_FALSE(channel.SendAsync("sixth"));
    EXPECT_FALSE(channel.messagesLimiter.isMuted());
    EXPECT_TRUE(channel.SendAsync("seventh"));
    EXPECT_EQ(channel.messagesLimiter.messagesCount, 1);
    EXPECT_EQ(received().size(), 6u);  // no notice
}

TEST_F(SlackChannelTest, ThrottlersAndTheirNotice) {
    auto settings = AppSettings();
    settings.throttler = SlackChannel::Settings::Throttler::high;
    SlackChannel high(settings, true, false);
    EXPECT_EQ(high.messagesLimiter.maxMessagesInInterval, 10);
    EXPECT_EQ(
        high.limitReachedMessage(),
        "Too many messages were sent recently. This app will stop sending messages to slack for "
        "the "
        "next 2 minutes. Check my local log file for errors that occur during these five minutes.");
    SlackChannel normal(AppSettings(), true, false);
    EXPECT_NE(normal.limitReachedMessage().find("for the next 5 minutes."), std::string::npos);

    settings.throttler = static_cast<SlackChannel::Settings::Throttler>(7);
    EXPECT_THROW(SlackChannel(settings, true, false), std::logic_error);

    Base::MessagesLimiter unlimited(-1, 10.f, 300.f);
    EXPECT_FALSE(unlimited.isLimitOn());
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(unlimited.checkCanSendMessage());
}

TEST_F(SlackChannelTest, ErrorsGoToTheLogWithoutLoopingBack) {
    auto app = std::make_shared<Base::Application>();
    app->log = std::make_shared<Log>();
    auto settings = AppSettings();
    settings.app = app;
    settings.tokenSlackApp = kToken;
    SlackChannel channel(settings, true, true);

    std::vector<std::string> logged;
    bool enabledWhileLogging = true;
    app->log->api.onWriteEntry = [&](const Log::Api::Entry& e) {
        logged.push_back(e.textSimple);
        enabledWhileLogging = channel.isEnabled;
        // A log that reports to this same channel: that send must not go out.
        EXPECT_FALSE(channel.SendAsync("from the log"));
    };
    for (int i = 0; i < 5; ++i) channel.SendAsync("m");
    EXPECT_FALSE(channel.SendAsync("refused"));

    EXPECT_FALSE(enabledWhileLogging);
    EXPECT_TRUE(channel.isEnabled);
    EXPECT_TRUE(channel.writeErrorsToLog);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "Unable to send slack message do to throttler");
    for (const auto& text : logged) EXPECT_EQ(text.find(kToken), std::string::npos);
    EXPECT_EQ(channel.log(), app->log);
    EXPECT_EQ(received().size(), 6u);

    // A log that throws still gets the channel restored.
    app->log->api.onWriteEntry = [](const Log::Api::Entry&) {
        throw std::runtime_error("disk full");
    };
    EXPECT_THROW(channel.LogError(nullptr, "x"), std::runtime_error);
    EXPECT_TRUE(channel.isEnabled);
    EXPECT_TRUE(channel.writeErrorsToLog);

    // Without an app the process-wide log is used, and without one errors are only recorded.
    SlackChannel orphan(AppSettings(), true, true);
    EXPECT_EQ(orphan.log(), nullptr);
    Log::instance = std::make_shared<Log>();
    EXPECT_EQ(orphan.log(), Log::instance);
    Log::instance.reset();
    orphan.LogError(nullptr, "first");
    orphan.LogError(nullptr, "second");
    EXPECT_EQ(orphan.lastError->message, "first");
}

TEST_F(SlackChannelTest, UsesTheEnginesClientByDefault) {
    auto settings = AppSettings();
    settings.http = nullptr;
    SlackChannel channel(settings, true, false);
    const auto request = channel.SendAsync("through the frame loop");
    ASSERT_TRUE(request);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
        engine_->RunFrame();
        engine_->http().WaitForActivity(20);
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), engine::HttpResult::Success);
    EXPECT_EQ(request->text(), "{\"ok\":true}");
    std::lock_guard lock(mutex_);
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(Fields(received_[0].body)[0].second, "through the frame loop");
}
