// SPDX-License-Identifier: GPL-3.0-or-later
// Copies its own name into a local buffer and prints it: the stack protector
// and fortification would both act here if they were on.
#include <cstdio>
#include <cstring>

int main(int, char** argv)
{
    char name[16] = {};
    std::strncpy(name, argv[0], sizeof name - 1);
    std::printf("%s\n", name);
    return 0;
}
