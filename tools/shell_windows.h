// The tool types of the system's Shell icon that new Shell windows get.
#pragma once

extern char ShellWindowArg[128];
extern char ShellStackArg[10];
extern char ShellFromArg[128];
