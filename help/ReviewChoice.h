#pragma once

#include <array>
#include <functional>
#include <string>

// The review prompt's decisions, apart from its screen: what a touched row does, what
// the Java side's answer (or its absence) does, and which texts the rows show.
class ReviewChoice {
public:
    enum class State { kOpen, kWaiting, kConfirming, kClosing, kClosed };

    /// What the screen carries out for one step; every field off means nothing happens.
    struct Step {
        int copyText = 0;              ///< 1 to 3: hand review text n to the clipboard
        bool markReviewDone = false;   ///< store the review as done (only ever set online)
        bool openContactPage = false;  ///< open the contact page
        bool showThanks = false;       ///< show the "toast_review_msg" toast
        float rateAfter = -1;          ///< >= 0: open the rating page after that many seconds, then close
        float closeAfter = -1;         ///< >= 0: close after that many seconds (0: at once)
        float waitForAnswer = -1;      ///< >= 0: give the Java side that long to confirm the copy
        std::string action;            ///< "ASO_REVIEW" analytics action ("" none)
        std::string label;             ///< its label
    };

    /// Seconds the prompt waits for the Java side's 6024 after a positive row before it
    /// goes on as if it had come: a Java side without the answer must not hold it forever.
    static constexpr float kAnswerTimeOut = 4.0f;

    /// A touched row (tags 200 to 204; anything else is a touch off the rows).
    Step touchRow(int rowTag, bool online);
    /// An action code from the Java side (6024 confirms the copy while waiting).
    Step receiveCode(int actionCode);
    /// The wait for 6024 ran out.
    Step timeOut();
    /// The prompt closed by any path.
    void close() { m_state = State::kClosed; }

    State state() const { return m_state; }

    /// Review text n (1 to 5): in English the run's own text n (the server may have
    /// replaced it; an empty one falls back), in any other language the table's "review_msg_n".
    static std::string reviewText(int n, const std::string& languageName, const std::array<std::string, 5>& runTexts,
                                  const std::function<std::string(const std::string&)>& lookUp);

private:
    Step confirm();

    State m_state = State::kOpen;
};
