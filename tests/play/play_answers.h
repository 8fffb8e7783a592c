#pragma once
// PlayAnswers: what a played script answered, each answer beside the script line that asked it,
// so that a test reads the answer to "look EditButton/Label" or to the last "state" by what the
// line says rather than by counting lines, and stays right when a script or a shared opening
// gains a line.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dev/dev_line.h"

class PlayAnswers {
  public:
    using Json = nlohmann::json;

    PlayAnswers() = default;
    // Pairs the answers with the lines of `script` that answer: a blank line or a comment gives
    // none, every other line one (a line that does not parse answers with its error).
    PlayAnswers(const std::string& script, std::vector<Json> answers)
        : answers_(std::move(answers)) {
        std::size_t next = 0;
        std::string_view rest = script;
        while (!rest.empty() && next < answers_.size()) {
            const auto end = rest.find('\n');
            const auto raw = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
            std::string text;
            try {
                const auto line = ParseDevLine(raw);
                if (!line) continue;
                text = line->text;
            } catch (const std::invalid_argument&) {
                text = Trimmed(raw);
            }
            asked_.push_back(std::move(text));
            ++next;
        }
        asked_.resize(answers_.size());
    }

    // The answer to the `nth` line (from 1) that reads `line`, trimmed. Throws, failing the test
    // with the line named, when the script has no such line or it was never answered.
    const Json& To(std::string_view line, int nth = 1) const {
        int seen = 0;
        for (std::size_t i = 0; i < answers_.size(); ++i)
            if (asked_[i] == Trimmed(line) && ++seen == nth) return answers_[i];
        return Missing(line, nth);
    }

    // The answer to the last line that reads `line`.
    const Json& Last(std::string_view line) const {
        for (std::size_t i = answers_.size(); i-- > 0;)
            if (asked_[i] == Trimmed(line)) return answers_[i];
        return Missing(line, 0);
    }

    // The answers to every line that reads `line`, in the script's order.
    std::vector<Json> All(std::string_view line) const {
        std::vector<Json> out;
        for (std::size_t i = 0; i < answers_.size(); ++i)
            if (asked_[i] == Trimmed(line)) out.push_back(answers_[i]);
        return out;
    }

    // The answers to the lines after the `nth` line that reads `line`, to be read alike: the
    // samples taken after a tap, where the same sample line was asked before it too
    // (`After("tapdown").All("lobby")`). Throws as To does.
    PlayAnswers After(std::string_view line, int nth = 1) const {
        const auto at = static_cast<std::size_t>(&To(line, nth) - answers_.data());
        PlayAnswers out;
        out.answers_.assign(answers_.begin() + at + 1, answers_.end());
        out.asked_.assign(asked_.begin() + at + 1, asked_.end());
        return out;
    }

    // The line that asked the i-th answer, for a message that names it.
    const std::string& Asked(std::size_t i) const { return asked_.at(i); }

    // Every answer in order, for what holds of all of them (each ok, no errors logged).
    std::size_t size() const { return answers_.size(); }
    bool empty() const { return answers_.empty(); }
    auto begin() const { return answers_.begin(); }
    auto end() const { return answers_.end(); }
    auto rbegin() const { return answers_.rbegin(); }
    auto rend() const { return answers_.rend(); }
    const Json& back() const { return answers_.back(); }
    operator const std::vector<Json>&() const { return answers_; }

  private:
    static std::string Trimmed(std::string_view text) {
        const auto first = text.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos) return {};
        const auto last = text.find_last_not_of(" \t\r\n");
        return std::string(text.substr(first, last - first + 1));
    }

    [[noreturn]] static const Json& Missing(std::string_view line, int nth) {
        throw std::out_of_range("the script has no answered line \"" + std::string(line) + "\"" +
                                (nth > 1 ? " (time " + std::to_string(nth) + ")" : std::string{}));
    }

    std::vector<Json> answers_;
    std::vector<std::string> asked_;
};
