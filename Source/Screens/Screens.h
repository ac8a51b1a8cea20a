// Screens.h -- the one place where the game's cursor, dialogs, transitions and forms are
// created and handed to the GUI.
#pragma once

#include <functional>
#include <span>
#include <string>

class TGui;

// Creates every cursor, dialog, transition and form of the game once and registers it with Gui,
// which owns it from then on. Called once at start-up, right after the GUI is created.
// StartupTextures is what the splash form's one-time loading asks the renderer for, in order (the
// form keeps a copy). QuitGame is what the menu's quit question does on "Yes": end the program in
// order (nothing when empty).
void RegisterScreens(TGui& Gui, std::span<const std::string> StartupTextures,
                     std::function<void()> QuitGame = {});
