// The graphics interface the game draws through: an emulated PC display adapter.
#pragma once

#include <cstdint>

// Drivers, in the interface's own numbering.
constexpr int16_t DETECT = 0;
constexpr int16_t CGA = 1;
constexpr int16_t MCGA = 2;
constexpr int16_t EGA = 3;
constexpr int16_t EGA64 = 4;
constexpr int16_t EGAMONO = 5;
constexpr int16_t IBM8514 = 6;
constexpr int16_t HERCMONO = 7;
constexpr int16_t ATT400 = 8;
constexpr int16_t VGA = 9;
constexpr int16_t PC3270 = 10;

// Modes, numbered within their driver.
constexpr int16_t CGAC0 = 0;
constexpr int16_t CGAC1 = 1;
constexpr int16_t CGAC2 = 2;
constexpr int16_t CGAC3 = 3;
constexpr int16_t CGAHI = 4;
constexpr int16_t MCGAC0 = 0;
constexpr int16_t MCGAC1 = 1;
constexpr int16_t MCGAC2 = 2;
constexpr int16_t MCGAC3 = 3;
constexpr int16_t MCGAMED = 4;
constexpr int16_t MCGAHI = 5;
constexpr int16_t EGALO = 0;
constexpr int16_t EGAHI = 1;
constexpr int16_t EGA64LO = 0;
constexpr int16_t EGA64HI = 1;
constexpr int16_t EGAMONOHI = 3;
constexpr int16_t HERCMONOHI = 0;
constexpr int16_t ATT400C0 = 0;
constexpr int16_t ATT400C1 = 1;
constexpr int16_t ATT400C2 = 2;
constexpr int16_t ATT400C3 = 3;
constexpr int16_t ATT400MED = 4;
constexpr int16_t ATT400HI = 5;
constexpr int16_t VGALO = 0;
constexpr int16_t VGAMED = 1;
constexpr int16_t VGAHI = 2;

// graphresult codes.
constexpr int16_t grOk = 0;
constexpr int16_t grNoInitGraph = -1;
constexpr int16_t grNotDetected = -2;
constexpr int16_t grFileNotFound = -3;
constexpr int16_t grInvalidDriver = -4;
constexpr int16_t grNoLoadMem = -5;
constexpr int16_t grNoFloodMem = -7;
constexpr int16_t grInvalidMode = -10;
constexpr int16_t grError = -11;

// The driver families built into the program, handed over by registerbgidriver.
enum class BuiltinDriver { cga_mcga, ega_vga, hercules };

// Line styles and widths.
constexpr int16_t SOLID_LINE = 0;
constexpr int16_t DOTTED_LINE = 1;
constexpr int16_t CENTER_LINE = 2;
constexpr int16_t DASHED_LINE = 3;
constexpr int16_t USERBIT_LINE = 4;
constexpr int16_t NORM_WIDTH = 1;
constexpr int16_t THICK_WIDTH = 3;

// Fill styles (only these four are used; the rest of 2..11 behave as SOLID_FILL).
constexpr int16_t EMPTY_FILL = 0;
constexpr int16_t SOLID_FILL = 1;
constexpr int16_t USER_FILL = 12;

// Put operations.
constexpr int16_t COPY_PUT = 0;
constexpr int16_t XOR_PUT = 1;
constexpr int16_t OR_PUT = 2;
constexpr int16_t AND_PUT = 3;
constexpr int16_t NOT_PUT = 4;

// Text.
constexpr int16_t DEFAULT_FONT = 0;
constexpr int16_t HORIZ_DIR = 0;
constexpr int16_t VERT_DIR = 1;
constexpr int16_t LEFT_TEXT = 0;
constexpr int16_t CENTER_TEXT = 1;
constexpr int16_t RIGHT_TEXT = 2;
constexpr int16_t BOTTOM_TEXT = 0;
constexpr int16_t TOP_TEXT = 2;

struct FillSettings {
    int16_t pattern;
    int16_t colour;
};

// Opening and closing.
int16_t registerbgidriver(BuiltinDriver family);
void detectgraph(int16_t* driver, int16_t* mode);
void initgraph(int16_t* driver, int16_t* mode, const char* driver_path);
int16_t graphresult();
void closegraph();
void setgraphmode(int16_t mode);
int16_t getgraphmode();

// Screen.
int16_t getmaxx();
int16_t getmaxy();
int16_t getmaxcolor();
void cleardevice();
void setactivepage(int16_t page);
void setvisualpage(int16_t page);

// Colours.
void setcolor(int16_t colour);
int16_t getcolor();
void setbkcolor(int16_t colour);
void setpalette(int16_t entry, int16_t value);

// Lines and fills.
void setlinestyle(int16_t style, uint16_t pattern, int16_t thickness);
void setfillstyle(int16_t pattern, int16_t colour);
void getfillsettings(FillSettings* settings);
void setfillpattern(const uint8_t* pattern, int16_t colour);
void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom);
void bar(int16_t left, int16_t top, int16_t right, int16_t bottom);
void putpixel(int16_t x, int16_t y, int16_t colour);
int16_t getpixel(int16_t x, int16_t y);
void floodfill(int16_t x, int16_t y, int16_t border);

// Images: a small header with width and height, then one byte a pixel.
uint32_t imagesize(int16_t left, int16_t top, int16_t right, int16_t bottom);
void getimage(int16_t left, int16_t top, int16_t right, int16_t bottom, void* image);
void putimage(int16_t left, int16_t top, const void* image, int16_t op);

// Text in the built-in 8 x 8 font.
void settextstyle(int16_t font, int16_t direction, int16_t size);
void settextjustify(int16_t horizontal, int16_t vertical);
void outtextxy(int16_t x, int16_t y, const char* text);
int16_t textheight(const char* text);
int16_t textwidth(const char* text);
