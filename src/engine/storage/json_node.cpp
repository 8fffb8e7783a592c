/*
 * Reads lenient JSON text into a tree of nodes, answers lookups in it, builds such trees by hand
 * and writes them out as compact JSON. Parse hands the text to a JsonParser, whose methods share
 * one position and call each other for nested values. Scalars stay as text in their node until an
 * As method converts them. Lookups that find nothing all lead to one shared null node, so they can
 * be chained without checks. Writing walks the tree the same way down and escapes strings and
 * member names again.
 */
#include "engine/storage/json_node.h"

#include <fmt/format.h>

#include "engine/text/number_text.h"

namespace engine {

namespace {

// Lookups return references, so a miss needs a node that outlives the call. It is shared and
// const.
const JsonNode& NullNode() {
    static const JsonNode node;
    return node;
}

// Folds only A to Z, whatever the locale; other bytes, such as those of UTF-8 letters, must match
// exactly.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The lead byte tells the length and each following byte carries six bits: U+20AC becomes E2 82
// AC. The caller has already replaced lone surrogates, and a joined pair reaches 0x10FFFF at most,
// so four bytes are enough.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// A recursive-descent reader. Its leniency is deliberate: the game's own
// writers leave commas before closing brackets, write booleans as "True" and
// quote some numbers, and older records must keep loading.
class JsonParser {
public:
    // Holds a view, so the text must outlive the parser; the nodes it makes own copies of their
    // text.
    explicit JsonParser(std::string_view text) : s_(text) {}

    std::optional<JsonNode> Run(std::string* error) {
        JsonNode root;
        SkipSpace();
        if (!ParseValue(root, 0)) return Fail(error);
        SkipSpace();
        // A document is exactly one value: "{} x" is refused at the x, though space after the
        // value is fine.
        if (pos_ < s_.size()) {
            Error("unexpected text after the value");
            return Fail(error);
        }
        return root;
    }

private:
    std::optional<JsonNode> Fail(std::string* error) {
        if (error) *error = fmt::format("{} at offset {}", message_, errorPos_);
        return std::nullopt;
    }

    // Keeps the first message and its offset, which is closest to the cause. Returning false lets
    // a caller report and give up in one statement.
    bool Error(const char* message) {
        if (message_.empty()) {
            message_ = message;
            errorPos_ = pos_;
        }
        return false;
    }

    void SkipSpace() {
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (pos_ == 0 && s_.substr(0, 3) == "\xEF\xBB\xBF") {
                pos_ += 3;  // byte-order mark of files saved by some editors
            } else {
                break;
            }
        }
    }

    // Expects space to be skipped already and `out` to be a fresh node, since the methods below
    // add to it rather than clear it.
    bool ParseValue(JsonNode& out, int depth) {
        if (pos_ >= s_.size()) return Error("unexpected end of text");
        const char c = s_[pos_];
        if (c == '{' || c == '[') {
            // The outermost container arrives with depth 0, so 512 may be open at once and the
            // 513th is refused. This bounds the recursion, and with it the stack used.
            if (depth >= JsonNode::kMaxDepth) return Error("nesting too deep");
            return c == '{' ? ParseObject(out, depth + 1) : ParseArray(out, depth + 1);
        }
        if (c == '"') {
            out.type_ = JsonNode::Type::String;
            return ParseString(out.text_);
        }
        return ParseBare(out);
    }

    // A value that stands between the delimiters: true/false/null in any
    // case, or anything else as number text (read as the default if it is no number).
    bool ParseBare(JsonNode& out) {
        const std::size_t start = pos_;
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (c == ',' || c == '}' || c == ']' || c == ':' || c == '"' || c == '{' || c == '[' || c == ' ' ||
                c == '\t' || c == '\n' || c == '\r')
                break;
            ++pos_;
        }
        const std::string_view word = s_.substr(start, pos_ - start);
        // Happens when a delimiter stands where a value belongs, as in "[,1]". Without this check
        // an empty word would be stored as a number.
        if (word.empty()) return Error("value expected");
        if (EqualsIgnoreAsciiCase(word, "null")) {
            out.type_ = JsonNode::Type::Null;
        } else if (EqualsIgnoreAsciiCase(word, "true") || EqualsIgnoreAsciiCase(word, "false")) {
            out.type_ = JsonNode::Type::Bool;
            // Stored in lower case, so "True" and "TRUE" both give the text "true".
            out.text_ = EqualsIgnoreAsciiCase(word, "true") ? "true" : "false";
        } else {
            out.type_ = JsonNode::Type::Number;
            out.text_ = std::string(word);
        }
        return true;
    }

    bool ParseObject(JsonNode& out, int depth) {
        out.type_ = JsonNode::Type::Object;
        ++pos_;  // '{'
        while (true) {
            SkipSpace();
            if (pos_ >= s_.size()) return Error("unterminated object");
            // Checked at the start of each round, which covers both "{}" and a comma before the
            // bracket, as in {"a":1,}.
            if (s_[pos_] == '}') {
                ++pos_;
                return true;
            }
            std::string key;
            if (s_[pos_] == '"') {
                if (!ParseString(key)) return false;
            } else {
                return Error("member name expected");
            }
            SkipSpace();
            JsonNode value;
            // The colon may be missing as well: {"a"} gives a member "a" that is null.
            if (pos_ < s_.size() && s_[pos_] == ':') {
                ++pos_;
                SkipSpace();
                // A member without a value ("a":, or "a":}) reads as null.
                if (pos_ < s_.size() && s_[pos_] != ',' && s_[pos_] != '}') {
                    if (!ParseValue(value, depth)) return false;
                }
            }
            // Repeated names are all kept in the order read; lookups and Set use the first.
            out.members_.emplace_back(std::move(key), std::move(value));
            SkipSpace();
            if (pos_ >= s_.size()) return Error("unterminated object");
            // Only the comma is consumed here; a closing bracket is left for the check at the top
            // of the loop.
            if (s_[pos_] == ',') {
                ++pos_;
            } else if (s_[pos_] != '}') {
                return Error("',' or '}' expected");
            }
        }
    }

    bool ParseArray(JsonNode& out, int depth) {
        out.type_ = JsonNode::Type::Array;
        ++pos_;  // '['
        while (true) {
            SkipSpace();
            if (pos_ >= s_.size()) return Error("unterminated array");
            if (s_[pos_] == ']') {
                ++pos_;
                return true;
            }
            JsonNode item;
            // An item must have a value, unlike an object member: "[1,2,]" gives two items, but
            // "[1,,2]" fails at the second comma.
            if (!ParseValue(item, depth)) return false;
            out.items_.push_back(std::move(item));
            SkipSpace();
            if (pos_ >= s_.size()) return Error("unterminated array");
            if (s_[pos_] == ',') {
                ++pos_;
            } else if (s_[pos_] != ']') {
                return Error("',' or ']' expected");
            }
        }
    }

    // Each digit shifts the earlier ones up by four bits: "20AC" goes through 2, 20, 20A and 20AC.
    // The position moves only when all four are valid, so a failed read leaves it at the first
    // digit.
    bool ReadHex4(std::uint32_t& value) {
        if (pos_ + 4 > s_.size()) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = s_[pos_ + i];
            value <<= 4;
            if (c >= '0' && c <= '9') value |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') value |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') value |= static_cast<std::uint32_t>(c - 'A' + 10);
            else return false;
        }
        pos_ += 4;
        return true;
    }

    // Raw control characters are kept: the hand-written records put user
    // text between quotes without escaping it.
    bool ParseString(std::string& out) {
        // Appends to `out`, which both callers pass in empty. The position ends just past the
        // closing quote.
        ++pos_;  // opening quote
        while (pos_ < s_.size()) {
            const char c = s_[pos_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the very last character has nothing to escape, so the string counts
            // as unterminated.
            if (pos_ >= s_.size()) break;
            const char e = s_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t cp = 0;
                    if (!ReadHex4(cp)) return Error("bad \\u escape");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        std::uint32_t low = 0;
                        const std::size_t save = pos_;
                        if (pos_ + 1 < s_.size() && s_[pos_] == '\\' && s_[pos_ + 1] == 'u') {
                            pos_ += 2;
                            if (ReadHex4(low) && low >= 0xDC00 && low <= 0xDFFF) {
                                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                            } else {
                                pos_ = save;
                                cp = 0xFFFD;
                            }
                        } else {
                            cp = 0xFFFD;
                        }
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        // A low half with no high half before it is no character and has no valid
                        // UTF-8 form.
                        cp = 0xFFFD;
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default:
                    // An unknown escape keeps the character, as a lenient reader should.
                    out += e;
                    break;
            }
        }
        return Error("unterminated string");
    }

    std::string_view s_;
    // Byte offset of the next character to read; error offsets are taken from it.
    std::size_t pos_ = 0;
    std::string message_;
    std::size_t errorPos_ = 0;
};

std::optional<JsonNode> JsonNode::Parse(std::string_view text, std::string* error) {
    return JsonParser(text).Run(error);
}

// Searches from the front, so the cost grows with the number of members and the first of equal
// names wins. The reference points into this node and may dangle once Set adds a member.
const JsonNode& JsonNode::operator[](std::string_view key) const {
    if (type_ != Type::Object) return NullNode();
    for (const auto& [name, value] : members_)
        if (name == key) return value;
    return NullNode();
}

// Tells a member that is present but null from a missing one, which operator[] cannot.
bool JsonNode::Has(std::string_view key) const {
    if (type_ != Type::Object) return false;
    for (const auto& member : members_)
        if (member.first == key) return true;
    return false;
}

const JsonNode& JsonNode::operator[](std::size_t index) const {
    if (type_ != Type::Array || index >= items_.size()) return NullNode();
    return items_[index];
}

// Numbers and booleans come back as their text. An empty string is a value too, so it returns
// empty and not the fallback.
std::string JsonNode::AsString(std::string fallback) const {
    if (type_ == Type::Null || type_ == Type::Object || type_ == Type::Array) return fallback;
    return text_;
}

// This and the next four look only at the text, not at the type, so 42 and "42" read alike. The
// fallback is used when the conversion yields no value.
int JsonNode::AsInt(int fallback) const { return ParseInt(text_).value_or(fallback); }

std::int64_t JsonNode::AsLong(std::int64_t fallback) const { return ParseInt64(text_).value_or(fallback); }

std::uint32_t JsonNode::AsUInt(std::uint32_t fallback) const { return ParseUInt32(text_).value_or(fallback); }

float JsonNode::AsFloat(float fallback) const { return ParseFloat(text_).value_or(fallback); }

double JsonNode::AsDouble(double fallback) const { return ParseDouble(text_).value_or(fallback); }

// Words are tried before numbers: "True" is true, "0" is false and "2" is true, while "yes" gives
// the fallback.
bool JsonNode::AsBool(bool fallback) const {
    if (EqualsIgnoreAsciiCase(text_, "true")) return true;
    if (EqualsIgnoreAsciiCase(text_, "false")) return false;
    if (const auto number = ParseDouble(text_)) return *number != 0.0;
    return fallback;
}

JsonNode JsonNode::MakeObject() {
    JsonNode n;
    n.type_ = Type::Object;
    return n;
}

JsonNode JsonNode::MakeArray() {
    JsonNode n;
    n.type_ = Type::Array;
    return n;
}

JsonNode JsonNode::MakeString(std::string s) {
    JsonNode n;
    n.type_ = Type::String;
    n.text_ = std::move(s);
    return n;
}

// The text is taken unchecked; WriteNode tests it when the node is written.
JsonNode JsonNode::MakeNumber(std::string text) {
    JsonNode n;
    n.type_ = Type::Number;
    n.text_ = std::move(text);
    return n;
}

JsonNode JsonNode::MakeBool(bool b) {
    JsonNode n;
    n.type_ = Type::Bool;
    n.text_ = b ? "true" : "false";
    return n;
}

// Setting an existing member replaces it in place, so a record that is
// rewritten keeps its member order.
JsonNode& JsonNode::Set(std::string key, JsonNode value) {
    // A node of another type turns into an empty object first and loses its text or items. This
    // lets a default node be filled directly.
    if (type_ != Type::Object) {
        *this = MakeObject();
    }
    for (auto& member : members_) {
        if (member.first == key) {
            member.second = std::move(value);
            return member.second;
        }
    }
    members_.emplace_back(std::move(key), std::move(value));
    // Refers to the stored member, so the caller can go on filling it, but only until a later Set
    // moves the list.
    return members_.back().second;
}

JsonNode& JsonNode::Push(JsonNode value) {
    // As in Set, another type is dropped for an empty array, and the returned reference holds only
    // until the next Push.
    if (type_ != Type::Array) {
        *this = MakeArray();
    }
    items_.push_back(std::move(value));
    return items_.back();
}

namespace {

void WriteNode(const JsonNode& node, std::string& out) {
    switch (node.type()) {
        case JsonNode::Type::Null:
            out += "null";
            break;
        case JsonNode::Type::Bool:
            out += node.AsBool() ? "true" : "false";
            break;
        case JsonNode::Type::Number:
            // Number text that is no number would make the output invalid JSON.
            if (ParseDouble(node.text()).has_value()) out += node.text();
            else out += '0';
            break;
        case JsonNode::Type::String:
            out += '"';
            out += JsonEscape(node.text());
            out += '"';
            break;
        case JsonNode::Type::Array: {
            out += '[';
            // The comma goes before each item except the first, so none is left before the closing
            // bracket.
            bool first = true;
            for (const auto& item : node.items()) {
                if (!first) out += ',';
                first = false;
                WriteNode(item, out);
            }
            out += ']';
            break;
        }
        case JsonNode::Type::Object: {
            out += '{';
            bool first = true;
            for (const auto& [key, value] : node.members()) {
                if (!first) out += ',';
                first = false;
                out += '"';
                // Names were unescaped when read, so a quote or line break in one must be escaped
                // again here.
                out += JsonEscape(key);
                out += "\":";
                WriteNode(value, out);
            }
            out += '}';
            break;
        }
    }
}

}  // namespace

std::string JsonNode::ToJson() const {
    std::string out;
    WriteNode(*this, out);
    return out;
}

std::string JsonEscape(std::string_view s) {
    std::string out;
    // The spare bytes only save a reallocation when there are few escapes; the string still grows
    // as needed.
    out.reserve(s.size() + 8);
    for (const char ch : s) {
        // Plain char may be signed. Without the cast, UTF-8 bytes from 0x80 up would be negative
        // and pass the test for control characters below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7F) out += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
                else out += ch;
                break;
        }
    }
    return out;
}

}  // namespace engine
