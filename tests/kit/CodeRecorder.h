#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/CustomLayerColor.h"
#include "kit/ShellScreenFixture.h"

namespace kit {

/// Who received which action code: (the receiver's tag, code, text), in arrival order.
struct CodeLog {
    struct Entry {
        int tag;
        int code;
        std::string text;
        bool operator==(const Entry& other) const {
            return tag == other.tag && code == other.code && text == other.text;
        }
    };
    std::vector<Entry> entries;
};

/// A transparent layer with a tag that writes every code it receives into a log: a
/// stand-in child for checking which codes a screen passes on, and in what order.
class CodeRecorder : public CustomLayerColor {
public:
    static CodeRecorder* create(int tag, CodeLog* log) {
        CodeRecorder* layer = createTransparentLayer<CodeRecorder>();
        layer->setTag(tag);
        layer->m_log = log;
        return layer;
    }
    void callbackToCppWithActionAndResponse(int code, std::string text) override {
        m_log->entries.push_back({getTag(), code, std::move(text)});
    }

private:
    CodeLog* m_log = nullptr;
};

}  // namespace kit
