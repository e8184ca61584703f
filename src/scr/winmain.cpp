// The screen saver's entry point.
#include "win32/saver_program.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return quill::SaverMain(instance); }
