#pragma once

#include "support/Driver.h"

/// A test that starts the program itself.
class Program : public testing::Test, public Driver {};

/// A test that begins in the editor, with a new scene.
class Editor : public Program {
protected:
    void SetUp() override { StartEditor(); }
};
