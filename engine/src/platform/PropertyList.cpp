#include "platform/PropertyList.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/Utf8.h"

namespace engine::plist {
namespace {

// Deeper nesting than any real list; keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 256;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string trimmed(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

bool decodeBase64(const std::string& text, std::string& out) {
    out.clear();
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (isSpace(c) || c == '=')
            continue;
        int digit = base64Digit(c);
        if (digit < 0)
            return false;
        bits = (bits << 6) | static_cast<uint32_t>(digit);
        if (++count == 4) {
            out += static_cast<char>((bits >> 16) & 0xFF);
            out += static_cast<char>((bits >> 8) & 0xFF);
            out += static_cast<char>(bits & 0xFF);
            bits = 0;
            count = 0;
        }
    }
    if (count == 1)
        return false;
    if (count == 2)
        out += static_cast<char>((bits >> 4) & 0xFF);
    if (count == 3) {
        out += static_cast<char>((bits >> 10) & 0xFF);
        out += static_cast<char>((bits >> 2) & 0xFF);
    }
    return true;
}

class Reader {
public:
    explicit Reader(const std::string& text) : text_(text) {}

    bool document(Value& root) {
        if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0)
            pos_ = 3;  // byte-order mark
        if (!skipMisc())
            return false;
        Tag tag;
        if (!openTag(tag))
            return false;
        if (tag.name == "plist") {
            if (tag.empty)
                return false;
            if (!skipMisc() || !openTag(tag) || !value(tag, root, 0))
                return false;
            if (!skipMisc() || !closeTag("plist"))
                return false;
        } else if (!value(tag, root, 0)) {
            return false;
        }
        return skipMisc() && pos_ == text_.size();
    }

private:
    struct Tag {
        std::string name;
        bool empty = false;  // <name/>
    };

    bool at(const char* literal) const { return text_.compare(pos_, std::strlen(literal), literal) == 0; }

    bool skipPast(const char* literal) {
        size_t found = text_.find(literal, pos_);
        if (found == std::string::npos)
            return false;
        pos_ = found + std::strlen(literal);
        return true;
    }

    // Whitespace, comments, processing instructions and the document type.
    bool skipMisc() {
        for (;;) {
            while (pos_ < text_.size() && isSpace(text_[pos_]))
                ++pos_;
            if (at("<?")) {
                if (!skipPast("?>"))
                    return false;
            } else if (at("<!--")) {
                if (!skipPast("-->"))
                    return false;
            } else if (at("<!DOCTYPE")) {
                size_t close = text_.find('>', pos_);
                size_t subset = text_.find('[', pos_);
                if (close == std::string::npos)
                    return false;
                if (subset != std::string::npos && subset < close)
                    return false;  // no internal subsets
                pos_ = close + 1;
            } else {
                return true;
            }
        }
    }

    bool openTag(Tag& tag) {
        if (pos_ >= text_.size() || text_[pos_] != '<' || at("</"))
            return false;
        size_t close = text_.find('>', pos_);
        if (close == std::string::npos)
            return false;
        std::string inside = text_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        tag.empty = !inside.empty() && inside.back() == '/';
        if (tag.empty)
            inside.pop_back();
        size_t nameEnd = 0;
        while (nameEnd < inside.size() && !isSpace(inside[nameEnd]))
            ++nameEnd;
        tag.name = inside.substr(0, nameEnd);
        return !tag.name.empty();
    }

    bool closeTag(const std::string& name) {
        std::string expected = "</" + name;
        if (!at(expected.c_str()))
            return false;
        pos_ += expected.size();
        while (pos_ < text_.size() && isSpace(text_[pos_]))
            ++pos_;
        if (pos_ >= text_.size() || text_[pos_] != '>')
            return false;
        ++pos_;
        return true;
    }

    // Character data up to the closing tag, entities and CDATA sections decoded.
    bool textUntilClose(const std::string& name, std::string& out) {
        out.clear();
        for (;;) {
            if (pos_ >= text_.size())
                return false;
            char c = text_[pos_];
            if (at("<![CDATA[")) {
                size_t end = text_.find("]]>", pos_);
                if (end == std::string::npos)
                    return false;
                out.append(text_, pos_ + 9, end - pos_ - 9);
                pos_ = end + 3;
            } else if (at("<!--")) {
                if (!skipPast("-->"))
                    return false;
            } else if (c == '<') {
                return closeTag(name);
            } else if (c == '&') {
                if (!entity(out))
                    return false;
            } else if (c == '\r') {
                // XML reads a line break written as CR LF or CR as one LF.
                out += '\n';
                ++pos_;
                if (pos_ < text_.size() && text_[pos_] == '\n')
                    ++pos_;
            } else {
                out += c;
                ++pos_;
            }
        }
    }

    bool entity(std::string& out) {
        size_t end = text_.find(';', pos_);
        if (end == std::string::npos || end - pos_ > 12)
            return false;
        std::string name = text_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "amp")
            out += '&';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            bool hex = name[1] == 'x';
            const char* first = name.data() + (hex ? 2 : 1);
            const char* last = name.data() + name.size();
            uint32_t code = 0;
            auto result = std::from_chars(first, last, code, hex ? 16 : 10);
            if (result.ec != std::errc() || result.ptr != last || first == last)
                return false;
            if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                return false;
            utf8::append(out, code);
        } else {
            return false;
        }
        return true;
    }

    bool value(const Tag& tag, Value& out, int depth) {
        if (depth > kMaxDepth)
            return false;
        const std::string& name = tag.name;
        if (name == "true" || name == "false") {
            if (!tag.empty && !(skipMisc() && closeTag(name)))
                return false;
            out = Value(name == "true");
            return true;
        }
        if (name == "dict")
            return dict(tag, out, depth);
        if (name == "array")
            return array(tag, out, depth);
        std::string text;
        if (!tag.empty && !textUntilClose(name, text))
            return false;
        if (name == "string" || name == "date") {
            out = Value(text);
            return true;
        }
        if (name == "data") {
            std::string bytes;
            if (!decodeBase64(text, bytes))
                return false;
            out = Value(bytes);
            return true;
        }
        if (name == "integer")
            return integer(trimmed(text), out);
        if (name == "real")
            return real(trimmed(text), out);
        return false;
    }

    static bool integer(const std::string& text, Value& out) {
        bool negative = !text.empty() && text[0] == '-';
        size_t start = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
        int base = 10;
        if (text.compare(start, 2, "0x") == 0 || text.compare(start, 2, "0X") == 0) {
            base = 16;
            start += 2;
        }
        unsigned long long magnitude = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + text.size();
        auto result = std::from_chars(first, last, magnitude, base);
        if (first == last || result.ptr != last)
            return false;
        if (result.ec == std::errc::result_out_of_range) {
            return real(text, out);  // beyond 64 bits: keep the magnitude at least
        }
        if (result.ec != std::errc())
            return false;
        if (negative) {
            if (magnitude <= 2147483648ull) {
                out = Value(static_cast<int>(-static_cast<long long>(magnitude)));
            } else {
                out = Value(-static_cast<double>(magnitude));
            }
        } else if (magnitude <= 2147483647ull) {
            out = Value(static_cast<int>(magnitude));
        } else if (magnitude <= 4294967295ull) {
            out = Value(static_cast<unsigned int>(magnitude));
        } else {
            out = Value(static_cast<double>(magnitude));
        }
        return true;
    }

    static bool real(const std::string& text, Value& out) {
        size_t start = (!text.empty() && text[0] == '+') ? 1 : 0;
        double number = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + text.size();
        auto result = std::from_chars(first, last, number);
        if (first == last || result.ptr != last)
            return false;
        if (result.ec == std::errc::result_out_of_range) {
            number =
                text[start] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        } else if (result.ec != std::errc()) {
            return false;
        }
        out = Value(number);
        return true;
    }

    bool dict(const Tag& tag, Value& out, int depth) {
        ValueMap map;
        if (!tag.empty) {
            for (;;) {
                if (!skipMisc())
                    return false;
                if (at("</")) {
                    if (!closeTag("dict"))
                        return false;
                    break;
                }
                Tag keyTag;
                std::string key;
                if (!openTag(keyTag) || keyTag.name != "key")
                    return false;
                if (!keyTag.empty && !textUntilClose("key", key))
                    return false;
                Tag valueTag;
                Value item;
                if (!skipMisc() || !openTag(valueTag) || !value(valueTag, item, depth + 1))
                    return false;
                map[key] = std::move(item);
            }
        }
        out = Value(std::move(map));
        return true;
    }

    bool array(const Tag& tag, Value& out, int depth) {
        ValueVector items;
        if (!tag.empty) {
            for (;;) {
                if (!skipMisc())
                    return false;
                if (at("</")) {
                    if (!closeTag("array"))
                        return false;
                    break;
                }
                Tag itemTag;
                Value item;
                if (!openTag(itemTag) || !value(itemTag, item, depth + 1))
                    return false;
                items.push_back(std::move(item));
            }
        }
        out = Value(std::move(items));
        return true;
    }

    const std::string& text_;
    size_t pos_ = 0;
};

void appendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\r':
            out += "&#13;";
            break;  // raw, a reader would turn it into a line feed
        default:
            if (byte < 0x20 && c != '\t' && c != '\n') {
                // Not allowed in XML 1.0 at all; written as a reference so at
                // least this reader gets the text back unchanged.
                char reference[8];
                std::snprintf(reference, sizeof reference, "&#%u;", byte);
                out += reference;
            } else {
                out += c;
            }
        }
    }
}

// The shortest text that reads back as the same number; plistlib's names for the rest.
template <typename Real>
std::string realText(Real value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void writeValue(std::string& out, const Value& value, int indent);

void writeIndent(std::string& out, int indent) { out.append(static_cast<size_t>(indent), '\t'); }

void writeElement(std::string& out, int indent, const char* tag, const std::string& content) {
    writeIndent(out, indent);
    out += '<';
    out += tag;
    out += '>';
    out += content;
    out += "</";
    out += tag;
    out += ">\n";
}

void writeEntries(std::string& out, const std::vector<std::pair<std::string, const Value*>>& entries, int indent) {
    writeIndent(out, indent);
    if (entries.empty()) {
        out += "<dict/>\n";
        return;
    }
    out += "<dict>\n";
    for (const auto& [key, item] : entries) {
        if (item->isNull())
            continue;
        writeIndent(out, indent + 1);
        out += "<key>";
        appendEscaped(out, key);
        out += "</key>\n";
        writeValue(out, *item, indent + 1);
    }
    writeIndent(out, indent);
    out += "</dict>\n";
}

void writeValue(std::string& out, const Value& value, int indent) {
    using Type = Value::Type;
    switch (value.getType()) {
    case Type::NONE:
        return;
    case Type::BOOLEAN:
        writeIndent(out, indent);
        out += value.asBool() ? "<true/>\n" : "<false/>\n";
        return;
    case Type::BYTE:
    case Type::INTEGER:
        return writeElement(out, indent, "integer", std::to_string(value.asInt()));
    case Type::UNSIGNED:
        return writeElement(out, indent, "integer", std::to_string(value.asUnsignedInt()));
    case Type::FLOAT:
        return writeElement(out, indent, "real", realText(value.asFloat()));
    case Type::DOUBLE:
        return writeElement(out, indent, "real", realText(value.asDouble()));
    case Type::STRING: {
        std::string escaped;
        appendEscaped(escaped, value.asString());
        return writeElement(out, indent, "string", escaped);
    }
    case Type::VECTOR: {
        const ValueVector& items = value.asValueVector();
        writeIndent(out, indent);
        if (items.empty()) {
            out += "<array/>\n";
            return;
        }
        out += "<array>\n";
        for (const Value& item : items)
            writeValue(out, item, indent + 1);
        writeIndent(out, indent);
        out += "</array>\n";
        return;
    }
    case Type::MAP: {
        std::vector<std::pair<std::string, const Value*>> entries;
        for (const auto& [key, item] : value.asValueMap())
            entries.emplace_back(key, &item);
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        writeEntries(out, entries, indent);
        return;
    }
    case Type::INT_KEY_MAP: {
        std::vector<std::pair<int, const Value*>> numbered;
        for (const auto& [key, item] : value.asIntKeyMap())
            numbered.emplace_back(key, &item);
        std::sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::pair<std::string, const Value*>> entries;
        for (const auto& [key, item] : numbered)
            entries.emplace_back(std::to_string(key), item);
        writeEntries(out, entries, indent);
        return;
    }
    }
}

}  // namespace

bool parse(const std::string& xml, Value& root) {
    Value parsed;
    if (!Reader(xml).document(parsed))
        return false;
    root = std::move(parsed);
    return true;
}

std::string write(const Value& root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    writeValue(out, root, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace engine::plist
