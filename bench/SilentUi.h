#pragma once
// The user interface of the benchmarks: every question gets its default answer, nothing is shown.
#include "platform/UiPort.h"

class SilentUi : public UiPort {
public:
    MsgResult message(const QString&, const QString&, MsgIcon, MsgButtons, MsgResult d) override { return d; }
    void bell(int) override {}
    void waitOpen(const QString&) override {}
    void waitText(const QString&) override {}
    void waitClose() override {}
};
