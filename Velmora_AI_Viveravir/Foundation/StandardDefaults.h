#pragma once

class UserDefaults;

// The application's own preferences file (~/.config/Velmora/...), shared by
// the services that the rest of the program reaches through free functions.
UserDefaults &standardUserDefaults();
