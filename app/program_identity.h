#pragma once

class QApplication;

// What the desktop knows the program by: its desktop entry, its icon (the menu's, for every
// window it opens), and the CJK face its Chinese texts prefer.
void set_up_program_identity(QApplication& application);
