/*
 * Turns XML property list text into a tree of Value objects and back. Reading goes from parse
 * through document, where libxml2 builds a node tree, to value, which recurses through the
 * containers and hands leaf text to the number and base64 converters; a false anywhere on the way
 * fails the whole parse. Writing uses a Writer that owns one memory buffer and one libxml2 text
 * writer and recurses through write and entries. The two directions are not exact mirrors: string,
 * date and data elements all become texts, and a text is written as a string element.
 */
#include "platform/PropertyList.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlwriter.h>
#include <limits>
#include <memory>

namespace engine::plist {
namespace {

// libxml2 reads and writes the XML; what is here maps its elements to values and back.

// Deeper nesting than any real list; keeps a hostile file from exhausting the stack
// (libxml2 refuses deeper documents than this of its own accord too).
constexpr int kMaxDepth = 256;

// Exactly the four characters XML counts as white space. Unlike std::isspace this does not depend
// on the locale and takes negative char values.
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

// Collects 6 bits per digit and emits three bytes for every four digits. White space and '=' are
// skipped wherever they stand, so the number of digits left over decides how the text ends, not
// the padding. On false, out may hold the bytes decoded so far.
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
    // One leftover digit has only 6 bits, too few for a byte. Two give 12 bits, of which the low 4
    // are filler: "TQ==" is 19 and 16, so bits is 1232 and 1232 >> 4 is 77, 'M'. Three give 18
    // bits with 2 of filler, hence the shifts by 10 and 2: "TWE=" yields "Ma".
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

bool integer(const std::string& text, Value& out);

// std::from_chars takes no leading plus, so it is stepped over here. The whole text must be used
// up, which makes "1.5x" fail. "inf", "-inf" and "nan" are accepted, so what realText writes for
// them can be read back.
bool real(const std::string& text, Value& out) {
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

// The sign is taken off first and the magnitude read as unsigned, so that "-0x10" works and gives
// -16. The result takes the narrowest fitting type: 2147483647 stays int, 3000000000 becomes
// unsigned int, and 5000000000 becomes double.
bool integer(const std::string& text, Value& out) {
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
    if (result.ec == std::errc::result_out_of_range)
        return real(text, out);  // beyond 64 bits: keep the magnitude at least
    if (result.ec != std::errc())
        return false;
    if (negative) {
        // The negative range reaches one further than the positive one. 2147483648 does not fit an
        // int, so it is negated as long long before narrowing; -2147483649 is already a double.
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

bool named(const xmlNode* node, const char* name) {
    return std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Tells which nodes may stand between the elements of a container. A CDATA section never counts as
// blank, even when it holds only spaces.
bool isBlank(const xmlNode* node) {
    if (node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE)
        return true;
    if (node->type != XML_TEXT_NODE)
        return false;
    for (const xmlChar* c = node->content; c && *c; ++c)
        if (!isSpace(static_cast<char>(*c)))
            return false;
    return true;
}

// The element children of a container; false when it holds anything else but
// white space and comments.
bool elementsOf(const xmlNode* node, std::vector<const xmlNode*>& out) {
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            out.push_back(child);
        else if (!isBlank(child))
            return false;
    }
    return true;
}

// The character data of a leaf element (CDATA included, comments skipped); false
// when it holds an element or an entity reference.
bool textOf(const xmlNode* node, std::string& out) {
    out.clear();
    for (const xmlNode* child = node->children; child; child = child->next) {
        // A comment or CDATA section splits the text into several nodes, so the pieces are joined:
        // "12", a comment and "34" read as "1234".
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            if (child->content)
                out += reinterpret_cast<const char*>(child->content);
        } else if (child->type != XML_COMMENT_NODE && child->type != XML_PI_NODE) {
            return false;
        }
    }
    return true;
}

// Converts one element, calling itself with depth + 1 for each item of a dict or array. Containers
// come before the textOf call because textOf rejects child elements. An unknown element name
// fails, and with it every enclosing container. out is only assigned once the element has been
// read in full.
bool value(const xmlNode* node, Value& out, int depth) {
    if (depth > kMaxDepth)
        return false;
    if (named(node, "true") || named(node, "false")) {
        std::vector<const xmlNode*> inside;
        if (!elementsOf(node, inside) || !inside.empty())
            return false;
        out = Value(named(node, "true"));
        return true;
    }
    if (named(node, "dict")) {
        std::vector<const xmlNode*> items;
        // Keys and values alternate as siblings, so an odd number of elements means that one half
        // of a pair is lacking.
        if (!elementsOf(node, items) || items.size() % 2 != 0)
            return false;
        ValueMap map;
        for (size_t i = 0; i < items.size(); i += 2) {
            std::string key;
            Value item;
            if (!named(items[i], "key") || !textOf(items[i], key) || !value(items[i + 1], item, depth + 1))
                return false;
            // When a key appears twice, the later value wins.
            map[key] = std::move(item);
        }
        out = Value(std::move(map));
        return true;
    }
    if (named(node, "array")) {
        std::vector<const xmlNode*> items;
        if (!elementsOf(node, items))
            return false;
        ValueVector list;
        for (const xmlNode* itemNode : items) {
            Value item;
            if (!value(itemNode, item, depth + 1))
                return false;
            list.push_back(std::move(item));
        }
        out = Value(std::move(list));
        return true;
    }
    std::string text;
    if (!textOf(node, text))
        return false;
    // Strings and dates keep their white space as written; only integer and real text is trimmed
    // before conversion. Dates are not checked or interpreted.
    if (named(node, "string") || named(node, "date")) {
        out = Value(text);
        return true;
    }
    if (named(node, "data")) {
        std::string bytes;
        if (!decodeBase64(text, bytes))
            return false;
        out = Value(bytes);
        return true;
    }
    if (named(node, "integer"))
        return integer(trimmed(text), out);
    if (named(node, "real"))
        return real(trimmed(text), out);
    return false;
}

struct DocumentFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// No network, no external or internal entity definitions, no messages on the
// console: a damaged list is the caller's to report.
constexpr int kReadOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// libxml2 sets its globals up once, before any thread parses.
void initialiseLibrary() {
    // The comma expression runs xmlInitParser while the static is being initialised. C++ does that
    // once and makes other threads arriving meanwhile wait, so both the reader and the Writer can
    // call this freely.
    static const bool ready = (xmlInitParser(), true);
    (void)ready;
}

// Parses the text and converts the root. xmlReadMemory takes its length as an int, so longer text
// is refused before the cast. A plain DOCTYPE line passes because its internal subset has no
// children; one that declares anything there is refused. A plist root must hold exactly one
// element, while any other root is itself taken as the value.
bool document(const std::string& xml, Value& root) {
    initialiseLibrary();
    if (xml.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return false;
    std::unique_ptr<xmlDoc, DocumentFree> doc(
        xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", kReadOptions));
    if (!doc)
        return false;
    // Entity definitions are how a small file grows into a huge text: none are taken.
    if (doc->intSubset && doc->intSubset->children)
        return false;
    const xmlNode* top = xmlDocGetRootElement(doc.get());
    if (top == nullptr)
        return false;
    if (!named(top, "plist"))
        return value(top, root, 0);
    std::vector<const xmlNode*> inside;
    if (!elementsOf(top, inside) || inside.size() != 1)
        return false;
    return value(inside.front(), root, 0);
}

// The length of the well-formed UTF-8 sequence at text[i] of a character XML 1.0
// can carry, or 0.
size_t xmlCharacterAt(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
    // Leads 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only start overlong
    // forms, so all of them get length 0.
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size())
        return 0;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    // For E2 82 AC the code goes from 0x2 to 0x82 to 0x20AC.
    uint32_t code = lead & (0x3F >> (length - 1));
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by length: a code below its entry was encoded with more bytes than it needs, which
    // is not well-formed. The check after it also drops surrogates and the two noncharacters XML
    // excludes.
    const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE ||
        code == 0xFFFF)
        return 0;
    return length;
}

// XML 1.0 has no form for most control characters nor for bytes that are no UTF-8
// (a <data> element read back is such a text); they are written as U+FFFD, so the
// file stays readable.
std::string storable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t length = xmlCharacterAt(text, i);
        if (length == 0) {
            // Only one byte is skipped, so a valid character right after a bad byte is kept, and a
            // run of bad bytes gives one U+FFFD for each.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

// The shortest text that reads back as the same number; plistlib's names for the rest.
template <typename Real>
std::string realText(Real number) {
    if (std::isnan(number))
        return "nan";
    if (std::isinf(number))
        return number < 0 ? "-inf" : "inf";
    // Ample room for the shortest form of a float or double, so the result code is not looked at.
    // The template keeps the float type: 0.1f gives "0.1", where widening it to double first would
    // give "0.10000000149011612".
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

const xmlChar* xml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

class Writer {
public:
    // The library is initialised before the first allocation, and buffer_ is declared before
    // writer_ because the text writer is built on it. If either allocation fails, writer_ is null
    // and document returns an empty string.
    Writer()
        : buffer_((initialiseLibrary(), xmlBufferCreate())),
          writer_(buffer_ ? xmlNewTextWriterMemory(buffer_, 0) : nullptr) {
        if (writer_) {
            xmlTextWriterSetIndent(writer_, 1);
            xmlTextWriterSetIndentString(writer_, xml("\t"));
        }
    }
    // The text writer goes first: freeing it can still flush output into the buffer.
    ~Writer() {
        if (writer_)
            xmlFreeTextWriter(writer_);
        if (buffer_)
            xmlBufferFree(buffer_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Meant for one call per Writer, since the buffer is never emptied and a second document would
    // be appended to the first.
    std::string document(const Value& root) {
        if (!writer_)
            return std::string();
        xmlTextWriterStartDocument(writer_, "1.0", "UTF-8", nullptr);
        xmlTextWriterWriteDTD(writer_, xml("plist"), xml("-//Apple//DTD PLIST 1.0//EN"),
                              xml("http://www.apple.com/DTDs/PropertyList-1.0.dtd"), nullptr);
        xmlTextWriterStartElement(writer_, xml("plist"));
        xmlTextWriterWriteAttribute(writer_, xml("version"), xml("1.0"));
        write(root);
        xmlTextWriterEndElement(writer_);
        xmlTextWriterEndDocument(writer_);
        // The text writer may hold output back, so it is flushed before the buffer is read.
        xmlTextWriterFlush(writer_);
        return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer_)),
                           static_cast<size_t>(xmlBufferLength(buffer_)));
    }

private:
    void element(const char* tag, const std::string& content) {
        // storable also replaces NUL characters, so c_str() cannot cut the content short. libxml2
        // escapes markup characters such as '<' and '&' itself.
        xmlTextWriterWriteElement(writer_, xml(tag), xml(storable(content).c_str()));
    }
    void empty(const char* tag) {
        xmlTextWriterStartElement(writer_, xml(tag));
        xmlTextWriterEndElement(writer_);
    }

    void entries(const std::vector<std::pair<std::string, const Value*>>& items) {
        xmlTextWriterStartElement(writer_, xml("dict"));
        for (const auto& [key, item] : items) {
            // Key and value are skipped together; a key left alone would break the pairing that
            // value checks when reading.
            if (item->isNull())
                continue;
            element("key", key);
            write(*item);
        }
        xmlTextWriterEndElement(writer_);
    }

    void write(const Value& value) {
        using Type = Value::Type;
        switch (value.getType()) {
        // A null in an array leaves no gap, so later items move up: 1, null, 2 reads back as two
        // items. A null root gives an empty plist element, which parse rejects.
        case Type::NONE:
            return;
        case Type::BOOLEAN:
            return empty(value.asBool() ? "true" : "false");
        case Type::BYTE:
        case Type::INTEGER:
            return element("integer", std::to_string(value.asInt()));
        case Type::UNSIGNED:
            return element("integer", std::to_string(value.asUnsignedInt()));
        case Type::FLOAT:
            return element("real", realText(value.asFloat()));
        case Type::DOUBLE:
            return element("real", realText(value.asDouble()));
        case Type::STRING:
            return element("string", value.asString());
        case Type::VECTOR:
            xmlTextWriterStartElement(writer_, xml("array"));
            for (const Value& item : value.asValueVector())
                write(item);
            xmlTextWriterEndElement(writer_);
            return;
        case Type::MAP: {
            std::vector<std::pair<std::string, const Value*>> items;
            for (const auto& [key, item] : value.asValueMap())
                items.emplace_back(key, &item);
            // Sorting makes the output independent of the order in which the map is iterated.
            std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            return entries(items);
        }
        // Sorted as numbers before the keys become text, so 2 comes before 10. The format has text
        // keys only, so such a map reads back as an ordinary map with keys like "10".
        case Type::INT_KEY_MAP: {
            std::vector<std::pair<int, const Value*>> numbered;
            for (const auto& [key, item] : value.asIntKeyMap())
                numbered.emplace_back(key, &item);
            std::sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<std::pair<std::string, const Value*>> items;
            for (const auto& [key, item] : numbered)
                items.emplace_back(std::to_string(key), item);
            return entries(items);
        }
        }
    }

    xmlBufferPtr buffer_;
    xmlTextWriterPtr writer_;
};

}  // namespace

// Works on a local value so that root changes only on success.
bool parse(const std::string& xml, Value& root) {
    Value parsed;
    if (!document(xml, parsed))
        return false;
    root = std::move(parsed);
    return true;
}

std::string write(const Value& root) { return Writer().document(root); }

}  // namespace engine::plist
