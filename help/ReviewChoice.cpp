/*
 * Runs the review prompt as a small state machine that never touches the screen: each event
 * returns a Step for the caller to carry out and moves the state on. After a positive row the
 * first of receiveCode and timeOut leads to confirm; the other then finds the state changed and
 * returns an empty Step.
 */
#include "help/ReviewChoice.h"

#include "app/ActionCode.h"

ReviewChoice::Step ReviewChoice::touchRow(int rowTag, bool online) {
    Step step;
    // After a positive row the rows are inert until the prompt goes.
    if (m_state != State::kOpen)
        return step;
    if (rowTag >= 200 && rowTag <= 202) {
        // Tags 200 to 202 become 1 to 3, so tag 201 copies text 2 with the label "2".
        const int n = rowTag - 199;
        step.copyText = n;
        step.action = "Positive";
        step.label = std::to_string(n);
        step.markReviewDone = online;
        step.waitForAnswer = kAnswerTimeOut;
        m_state = State::kWaiting;
    } else if (rowTag == 203) {
        step.markReviewDone = online;
        step.openContactPage = true;
        step.action = "Negative";
        step.label = "I don't like it";
        step.closeAfter = 0.5f;
        m_state = State::kClosing;
    } else if (rowTag == 204) {
        step.action = "Negative";
        step.label = "Ask Later";
        // 0 closes at once; the default of -1 would leave the prompt open.
        step.closeAfter = 0;
        m_state = State::kClosed;
    }
    return step;
}

ReviewChoice::Step ReviewChoice::receiveCode(int actionCode) {
    if (actionCode != ActionCode::kReviewStepDone || m_state != State::kWaiting)
        return Step();
    return confirm();
}

ReviewChoice::Step ReviewChoice::timeOut() {
    if (m_state != State::kWaiting)
        return Step();
    return confirm();
}

ReviewChoice::Step ReviewChoice::confirm() {
    Step step;
    step.showThanks = true;
    step.rateAfter = 1.5f;
    m_state = State::kConfirming;
    return step;
}

std::string ReviewChoice::reviewText(int n, const std::string& languageName, const std::array<std::string, 5>& runTexts,
                                     const std::function<std::string(const std::string&)>& lookUp) {
    // n - 1 indexes runTexts, so a number outside 1 to 5 stops here.
    if (n < 1 || n > 5)
        return std::string();
    // A run text the launch never filled falls back to the table's text.
    if (languageName == "english" && !runTexts[n - 1].empty())
        return runTexts[n - 1];
    return lookUp ? lookUp("review_msg_" + std::to_string(n)) : std::string();
}
