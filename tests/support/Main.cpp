#include "Platform/GuiApplication.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests talk to loopback only, whatever proxy the machine has.
    qputenv("no_proxy", "*");
    testing::InitGoogleMock(&argc, argv);
    const GuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
