#pragma once

#include "shell/qt/message_box.h"

#include <functional>
#include <vector>

namespace test_support
{

struct BoxSeen {
    BoxKind kind;
    QString text;
};

// Message boxes that the test answers instead of a user: each box is
// recorded and answered with the test's answer, or, once real boxes are
// asked for, shown as the program shows them.
class RecordingBoxes final : public MessageBoxes
{
public:
    bool show(BoxKind kind, const QString& text, QWidget* parent = nullptr) override
    {
        if (real)
            return m_real.show(kind, text, parent);
        seen.push_back({kind, text});
        if (onShow)
            onShow(kind, text);
        return answer;
    }

    std::vector<BoxSeen> seen;
    bool answer = true; // the answer to every box (OK boxes ignore it)
    bool real = false;  // show the system's boxes instead
    // Runs at each recorded box, while it is "open".
    std::function<void(BoxKind, const QString&)> onShow;

private:
    SystemMessageBoxes m_real{false};
};

} // namespace test_support
