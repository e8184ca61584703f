#include "tool_commands.h"

int main(int argc, char** argv) { return quill::tool::RunTool(argc, argv); }
