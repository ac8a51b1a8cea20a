// ScreenNames.h -- the names every form and dialog is registered under and opened by: the one
// place that spells them. They are the data's names too (play scripts, tests), so they never
// change spelling.
#pragma once

#include <string_view>

namespace ScreenName {

// -- Forms ----------------------------------------------------------------------------------------
inline constexpr std::string_view Splash = "Splash";      // the splash pictures and the loading
inline constexpr std::string_view Menu = "Menu";          // the main menu
inline constexpr std::string_view Profiles = "Profiles";  // the players' profiles
inline constexpr std::string_view Campaign = "Campaign";  // the campaign's scenario choice
inline constexpr std::string_view Preview = "Preview";    // a stored mission before going on
inline constexpr std::string_view Sandbox = "Sandbox";    // the sandbox set-up
inline constexpr std::string_view Mission = "Mission";    // the mission screen

// -- Dialogs --------------------------------------------------------------------------------------
inline constexpr std::string_view Query = "Query";        // asks yes or no
inline constexpr std::string_view Message = "Message";    // tells, waits for OK
inline constexpr std::string_view Input = "Input";        // asks for a typed text
inline constexpr std::string_view Goal = "Goal";          // picks a sandbox goal
inline constexpr std::string_view Options = "Options";    // difficulty, display, volumes
inline constexpr std::string_view About = "About";        // the credits
inline constexpr std::string_view Help = "Help";          // the help pages
inline constexpr std::string_view Licenses = "Licenses";  // the licence shop
inline constexpr std::string_view Start = "Start";        // a mission's opening
inline constexpr std::string_view End = "End";            // a campaign mission won
inline constexpr std::string_view Congratulations =
    "Congratulations";  // the profile's pending messages

}  // namespace ScreenName
