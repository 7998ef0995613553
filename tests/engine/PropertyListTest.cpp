/*
 * Checks the property list reader and writer behind FileUtils from three sides: lists it wrote
 * itself, lists exchanged with Python's plistlib, and hand-written XML, both well formed and
 * damaged. Most files are made in a temporary directory owned by the test, then read back and
 * compared as whole Value trees. The Python tests start a shell and are skipped where plistlib
 * cannot be imported. Damaged input has to give an empty container, and a damaged file has to
 * leave one log line as well.
 */
#include <climits>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Value.h"
#include "kit/TempDir.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

// Runs a shell command and returns what it printed; false when it failed.
bool run(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return false;
    char buffer[4096];
    size_t got = 0;
    // Output longer than the buffer arrives in pieces. Appending by count, not as a C string,
    // keeps NUL bytes, and reading until nothing is left lets the command finish before the pipe
    // is closed.
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, got);
    // pclose waits for the command and returns its exit status, so a script that ends with an
    // error makes this false even if it printed something.
    return pclose(pipe) == 0;
}

// A missing interpreter and a missing module both end the command with a nonzero status, so one
// check covers both. The shell's error text is discarded to keep the test log quiet.
bool havePythonPlistlib() {
    std::string ignored;
    return run("python3 -c 'import plistlib' 2>/dev/null", ignored);
}

// A bookmark file with every kind the format carries, and texts that need escaping.
ValueMap sampleMap() {
    ValueMap entry;
    entry["bookmark_game_data"] = Value("1:2,3;<4>&\"5\"");
    // XML does not allow a bare "]]>" in text, so the writer has to escape it or the file would
    // not parse. The tab and the line break are legal and must survive unchanged.
    entry["bookmark_user_move_data"] = Value("]]> tab\there\nline two");
    ValueMap kinds;
    kinds["int"] = Value(-42);
    kinds["min"] = Value(INT_MIN);
    kinds["max"] = Value(INT_MAX);
    // Above INT_MAX (2147483647) but within 32 unsigned bits, so it must not come back negative or
    // as a double.
    kinds["big"] = Value(4000000000u);
    kinds["real"] = Value(0.1);
    kinds["huge"] = Value(1e300);
    kinds["yes"] = Value(true);
    kinds["no"] = Value(false);
    // Characters of two, three and four UTF-8 bytes; the last lies beyond the 16-bit range.
    kinds["text"] = Value("Jos\xC3\xA9 \xE5\xA4\xA7 \xF0\x9F\x83\x8F");
    kinds["empty"] = Value("");
    // The empty list and the empty map must each keep their kind, though neither has contents to
    // tell them apart.
    kinds["list"] = Value(ValueVector{Value(1), Value("two"), Value(ValueVector{}), Value(ValueMap{})});
    ValueMap root;
    root["164"] = Value(entry);
    root["7"] = Value(entry);
    root["kinds"] = Value(kinds);
    root["nothing"] = Value(ValueMap{});
    return root;
}

TEST(PropertyList, WrittenListReadsBackTheSame) {
    kit::TempDir dir;
    ValueMap map = sampleMap();
    ASSERT_TRUE(files()->writeValueMapToFile(map, dir.file("bookmark_dictionary")));
    // Wrapping both sides in Value lets one comparison cover the whole nested tree.
    EXPECT_EQ(Value(files()->getValueMapFromFile(dir.file("bookmark_dictionary"))), Value(map));

    // Here the root is an array, which has its own pair of write and read methods. The whole
    // sample map sits inside it as one element.
    ValueVector items{Value(3), Value(map), Value(false)};
    ASSERT_TRUE(files()->writeValueVectorToFile(items, dir.file("list.plist")));
    EXPECT_EQ(Value(files()->getValueVectorFromFile(dir.file("list.plist"))), Value(items));
}

TEST(PropertyList, KindsWithoutTheirOwnFormReadBackAsTheNearestKind) {
    ValueMap numbered;
    numbered["1"] = Value("one");
    engine::ValueMapIntKey byNumber;
    byNumber[1] = Value("one");
    ValueMap map;
    // 0.5 is exact in binary, so the float equals the double it is read back as. A value such as
    // 0.1f would differ from 0.1.
    map["float"] = Value(0.5f);
    map["byte"] = Value(static_cast<unsigned char>(200));
    map["null"] = Value();
    map["byNumber"] = Value(byNumber);
    kit::TempDir dir;
    ASSERT_TRUE(files()->writeValueMapToFile(map, dir.file("kinds.plist")));
    ValueMap read = files()->getValueMapFromFile(dir.file("kinds.plist"));
    EXPECT_EQ(read["float"], Value(0.5));
    EXPECT_EQ(read["byte"], Value(200));
    EXPECT_EQ(read.count("null"), 0u);  // the format has no null: the key is left out
    // Keys of a property list dictionary are texts, so the number 1 comes back as "1".
    EXPECT_EQ(read["byNumber"], Value(numbered));
}

TEST(PropertyList, PythonReadsWhatWeWrite) {
    if (!havePythonPlistlib())
        GTEST_SKIP() << "python3 with plistlib is not available";
    kit::TempDir dir;
    ASSERT_TRUE(files()->writeValueMapToFile(sampleMap(), dir.file("ours.plist")));
    std::string script = dir.file("read.py");
    dir.write("read.py", "import json, plistlib, sys\n"
                         "with open(sys.argv[1], 'rb') as f:\n"
                         "    root = plistlib.load(f)\n"
                         "print(json.dumps(root, sort_keys=True, ensure_ascii=True))\n");
    std::string output;
    ASSERT_TRUE(run("python3 " + script + " " + dir.file("ours.plist"), output)) << output;
    // In a raw string the backslashes stay as they are, so this matches the escapes json.dumps
    // prints, such as \t as two characters.
    const std::string entry =
        R"({"bookmark_game_data": "1:2,3;<4>&\"5\"", "bookmark_user_move_data": "]]> tab\there\nline two"})";
    const std::string expected =
        R"({"164": )" + entry + R"(, "7": )" + entry +
        R"(, "kinds": {"big": 4000000000, "empty": "", "huge": 1e+300, "int": -42, "list": [1, "two", [], {}], )"
        R"("max": 2147483647, "min": -2147483648, "no": false, "real": 0.1, "text": "Jos\u00e9 \u5927 \ud83c\udccf", )"
        R"("yes": true}, "nothing": {}})"
        "\n";
    EXPECT_EQ(output, expected);
}

TEST(PropertyList, WeReadWhatPythonWrites) {
    if (!havePythonPlistlib())
        GTEST_SKIP() << "python3 with plistlib is not available";
    kit::TempDir dir;
    dir.write("write.py", "import datetime, plistlib, sys\n"
                          "root = {'164': {'bookmark_game_data': 'a<b>&c', 'bookmark_user_move_data': 'x\\ny'},\n"
                          "        'n': -7, 'big': 3000000000, 'r': 2.5, 't': True, 'f': False,\n"
                          "        'u': 'caf\\u00e9 \\U0001F0CF', 'l': [1, [2, {'k': 'v'}], {}], 'e': '',\n"
                          "        'd': b'\\x00\\x01hi', 'when': datetime.datetime(2026, 12, 25, 8, 30, 0)}\n"
                          "with open(sys.argv[1], 'wb') as f:\n"
                          "    plistlib.dump(root, f)\n");
    std::string output;
    ASSERT_TRUE(run("python3 " + dir.file("write.py") + " " + dir.file("theirs.plist"), output)) << output;

    ValueMap map = files()->getValueMapFromFile(dir.file("theirs.plist"));
    // Stops here if the list was not read at all, since the lookups below would then only repeat
    // that failure.
    ASSERT_FALSE(map.empty());
    const ValueMap& entry = map["164"].asValueMap();
    EXPECT_EQ(entry.at("bookmark_game_data").asString(), "a<b>&c");
    EXPECT_EQ(entry.at("bookmark_user_move_data").asString(), "x\ny");
    EXPECT_EQ(map["n"], Value(-7));
    // 3000000000 does not fit a signed 32-bit integer, so it is expected as an unsigned value.
    EXPECT_EQ(map["big"], Value(3000000000u));
    EXPECT_EQ(map["r"], Value(2.5));
    EXPECT_EQ(map["t"], Value(true));
    EXPECT_EQ(map["f"], Value(false));
    EXPECT_EQ(map["u"].asString(), "caf\xC3\xA9 \xF0\x9F\x83\x8F");
    EXPECT_EQ(map["l"], Value(ValueVector{Value(1), Value(ValueVector{Value(2), Value(ValueMap{{"k", Value("v")}})}),
                                          Value(ValueMap{})}));
    EXPECT_EQ(map["e"], Value(""));
    // Decoded data comes back as a text that may hold any byte. The length 4 is given because the
    // constructor would otherwise stop at the leading NUL.
    EXPECT_EQ(map["d"].asString(), std::string("\0\1hi", 4));
    // A date is not turned into a time value; its text is kept as it stands in the file.
    EXPECT_EQ(map["when"].asString(), "2026-12-25T08:30:00Z");
}

TEST(PropertyList, AcceptsTheFormsOtherWritersUse) {
    const char* header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    struct Case {
        const char* name;
        std::string xml;
        const char* expectedText;  // the value under "k"
    };
    // Two cases change the text on the way in: &#x41; and &#66; are the hexadecimal and decimal
    // codes of A and B, and a CR LF pair inside a string becomes one line feed, as XML requires of
    // a parser.
    const Case cases[] = {
        {"bare dict root", "<dict><key>k</key><string>v</string></dict>", "v"},
        {"comments",
         std::string(header) +
             "<!-- c --><plist><!-- d --><dict><key>k</key><!-- e --><string>v</string></dict></plist>",
         "v"},
        {"cdata", "<plist><dict><key>k</key><string><![CDATA[<a&b>]]></string></dict></plist>", "<a&b>"},
        {"references", "<plist><dict><key>k</key><string>&#x41;&#66;&apos;&quot;</string></dict></plist>", "AB'\""},
        {"byte order mark", "\xEF\xBB\xBF<plist version=\"1.0\"><dict><key>k</key><string>v</string></dict></plist>",
         "v"},
        {"empty string element", "<plist><dict><key>k</key><string/></dict></plist>", ""},
        {"spaces in tags", "<plist ><dict ><key>k</key ><string >v</string ></dict ></plist >", "v"},
        {"crlf line breaks", "<plist>\r\n<dict>\r\n<key>k</key>\r\n<string>a\r\nb</string>\r\n</dict>\r\n</plist>\r\n",
         "a\nb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueMap map = files()->getValueMapFromData(c.xml);
        // The key is checked first because one case expects an empty text, which alone would not
        // prove that the element was read.
        ASSERT_EQ(map.count("k"), 1u);
        EXPECT_EQ(map["k"].asString(), c.expectedText);
    }
    // Number texts may have spaces around them, a hexadecimal prefix (0x1F is 31) or a plus sign
    // (+1.5e2 is 150). An integer too long for the integer kinds falls back to a double; the row
    // of nines rounds to the same double as 1e23.
    ValueMap numbers = files()->getValueMapFromData(
        "<plist><dict><key>a</key><integer> 0x1F </integer><key>b</key><real>+1.5e2</real>"
        "<key>c</key><integer>99999999999999999999999</integer><key>d</key><real>1e999</real></dict></plist>");
    EXPECT_EQ(numbers["a"], Value(31));
    EXPECT_EQ(numbers["b"], Value(150.0));
    EXPECT_EQ(numbers["c"], Value(1e23));
    // 1e999 is beyond the range of a double. The check accepts infinity and does not demand an
    // exact value.
    EXPECT_TRUE(numbers["d"].asDouble() > 1e308);
}

TEST(PropertyList, DamagedOrMissingListsReadEmpty) {
    // Elements opened and never closed, nested deeply enough to exhaust the stack of a reader that
    // recursed without a limit.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<array>";
    const std::string damaged[] = {
        "",
        "not xml at all",
        "<plist><dict><key>k</key><string>v</string></dict>",      // cut short
        "<plist><dict><key>k</key><string>v</dict></plist>",       // tags crossed
        "<plist><dict><key>k</key></dict></plist>",                // key without a value
        "<plist><dict><string>v</string></dict></plist>",          // value without a key
        "<plist><dict><key>k</key><blob>v</blob></dict></plist>",  // unknown element
        "<plist><dict><key>k</key><string>&bogus;</string></dict></plist>",
        "<plist><dict><key>k</key><string>&#xD800;</string></dict></plist>",
        "<plist><dict><key>k</key><integer>12abc</integer></dict></plist>",
        "<plist><dict><key>k</key><real>one</real></dict></plist>",
        "<plist><dict><key>k</key><data>%%%</data></dict></plist>",
        "<plist><dict/><dict/></plist>",  // two roots
        "<plist><dict/></plist>trailing",
        "<plist><array><string>a</string></array></plist>",               // not a dictionary
        "<!DOCTYPE plist [<!ENTITY a \"aaaa\">]><plist><dict/></plist>",  // entity definitions
        "<plist><string>x<b>y</b></string></plist>",
        "<plist>" + deep,
    };
    kit::TempDir dir;
    for (const std::string& xml : damaged) {
        // Cuts the trace short, as the deeply nested sample is hundreds of thousands of characters
        // long.
        SCOPED_TRACE(xml.substr(0, 80));
        EXPECT_TRUE(files()->getValueMapFromData(xml).empty());
        dir.write("damaged.plist", xml);
        // Created after the read from memory and anew for each sample, so the count below covers
        // this one file read. Every sample, even the empty text, must give exactly one line.
        engine::LogCapture capture;
        EXPECT_TRUE(files()->getValueMapFromFile(dir.file("damaged.plist")).empty());
        EXPECT_EQ(capture.lines().size(), 1u);
    }
    engine::LogCapture capture;
    EXPECT_TRUE(files()->getValueMapFromFile(dir.file("missing.plist")).empty());
    EXPECT_TRUE(files()->getValueVectorFromFile(dir.file("missing.plist")).empty());
    EXPECT_TRUE(capture.lines().empty());  // a missing list is normal: first run
}

TEST(PropertyList, NestingIsReadUpToTheDepthLimitAndNoDeeper) {
    // Builds a well-formed list with the given number of arrays inside each other, so depth is the
    // one thing that can make it fail.
    auto nested = [](int depth) {
        std::string xml = "<plist><dict><key>k</key>";
        for (int i = 0; i < depth; ++i)
            xml += "<array>";
        for (int i = 0; i < depth; ++i)
            xml += "</array>";
        return xml + "</dict></plist>";
    };
    // The limit lies somewhere from 200 to 299 arrays. Beyond it the whole list reads empty; it is
    // not cut off at the deepest level allowed.
    EXPECT_EQ(files()->getValueMapFromData(nested(200)).count("k"), 1u);
    EXPECT_TRUE(files()->getValueMapFromData(nested(300)).empty());
    EXPECT_TRUE(files()->getValueMapFromData(nested(100000)).empty());
}

TEST(PropertyList, CharactersXmlCannotCarryAreWrittenAsReplacementsAndTheFileStaysReadable) {
    ValueMap map;
    // The literal is split because a b right after \x01 would be taken as another hexadecimal
    // digit.
    map["k"] = Value(std::string("a\x01"
                                 "b\tc\rd\ne"));
    // Bytes of a <data> element, read back as a text: a NUL and bytes that are no UTF-8.
    map["bytes"] = Value(std::string("\0\xC2\xFF"
                                     "z\xC3\xA9",
                                     6));
    kit::TempDir dir;
    ASSERT_TRUE(files()->writeValueMapToFile(map, dir.file("controls.plist")));
    ValueMap read = files()->getValueMapFromFile(dir.file("controls.plist"));
    // Only \x01 becomes U+FFFD (EF BF BD). The carriage return survives, although XML turns a raw
    // one into a line feed on reading, so the writer must not store it raw.
    EXPECT_EQ(read["k"].asString(), "a\xEF\xBF\xBD"
                                    "b\tc\rd\ne");
    // Each bad byte gets its own replacement: the NUL, the lead byte C2 with no continuation after
    // it, and FF. The valid pair C3 A9 stays whole.
    EXPECT_EQ(read["bytes"].asString(), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                                        "z\xC3\xA9");
}

}  // namespace
