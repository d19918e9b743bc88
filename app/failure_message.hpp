// The failure report on screen: the system beep and a modal message box.
#pragma once

#include "store/ports.hpp"

namespace zv {

class FailureMessage : public FailurePort {
public:
    void databaseError(const std::string& text) override;
};

}  // namespace zv
