#pragma once

#include <string>

#include "help/InterimPopUp.h"

/// The statistics screen over the home screen (layer tag 5012). Interim form: the
/// stored records in a titled panel, shown again when fresh ones arrive; sharing and
/// the full layout come with the records screens.
class StatsScene : public InterimPopUp {
public:
    static StatsScene* create();
    bool init() override;
    /// 6002 opens the permission popup; 6017 shows the newly fetched records.
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    /// Writes the stored records into the panel.
    void showStats();
    /// The figures line as shown.
    const std::string& getShownStats() const { return m_shownStats; }

private:
    std::string m_shownStats;
    engine::Node* m_statsLine = nullptr;
};
