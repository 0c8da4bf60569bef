// The main screen's command buttons. Every button passes its own name to
// UIGameMain::ClickButtonDown, which plays "click" and then runs the row of that name.
// A new command is one more row of the table in main_buttons.cpp.
#pragma once

#include <span>
#include <string_view>

class UIGameMain;

struct MainButtonCommand {
    std::string_view name;            // compared exactly, letter case included
    void (*run)(UIGameMain& screen);  // what the button does after the click sound
};

// Every command, in table order.
std::span<const MainButtonCommand> MainButtonCommands();
// The command of that name, or null (such a button only clicks).
const MainButtonCommand* FindMainButtonCommand(std::string_view name);
