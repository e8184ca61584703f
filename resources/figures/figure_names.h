/* The display names of the built-in figures, kept here once: the string table of the .scr
   and the embedded figures both include this file. The first names a "tobrin", which makes it
   the lead figure. */
#pragma once

#define QUILL_FIGURE_NAME_1001 "Dancers\\Strutter (Lenka Tobrin)"
#define QUILL_FIGURE_NAME_1002 "Animals\\Breakdancing Lobster (Ivo Marsh)"
#define QUILL_FIGURE_NAME_1003 "Animals\\Spider (Ivo Marsh)"
