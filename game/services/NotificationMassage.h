#pragma once

#include <string>

namespace Zentrik {

// The text of one reminder notification.
struct NotificationMassage {
    std::string Title;
    std::string Message;
};

}  // namespace Zentrik
