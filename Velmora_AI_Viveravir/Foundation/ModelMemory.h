#pragma once

#include <QString>

class AppInfo;

// Reads a yes/no switch of the information list. Only a non-empty text entry
// counts; anything else (absent, empty, a JSON boolean or number) gives the
// default.
bool infoPlistBool(const AppInfo &info, const QString &key, bool defaultValue);
bool infoPlistBool(const QString &key, bool defaultValue);

// The text-to-boolean reading used above: after leading blanks and an
// optional sign followed by zeros, true when the first character is Y, y, T,
// t or a digit 1 to 9.
bool textBoolValue(const QString &text);

// Whether models are freed after every use ("AggressiveModelMemory", default
// true). Computed once per process.
bool aggressiveModelMemory();

// The process's heap, shared by every thread: the worker and renderer
// threads would otherwise each get an arena of their own (64 MB apiece at
// most), and what one frees stays with it. Called first thing in main,
// before any thread starts.
void limitHeapArenas();

// Hands the heap's free pages back to the system: after a model is released
// and after a screen that held large buffers is gone, so the freed memory
// does not stay with the process.
void returnFreedHeapMemory();
