// The Java applet writer (device JAVA): the source of an applet class whose paint method redraws
// the plot with the calls of the Java graphics class, in integer pixels of the window size
// (origin upper left, y downward). The drawing is split into methods of a bounded number of
// statements, since javac refuses a method of more than 64 KB of code.
#pragma once
#include "core/gate.hpp"

namespace plk {

void jvaini(G_PLAKOR* g);                                // start: comments, imports, class head
void jvapnt(G_PLAKOR* g, real x, real y, int pen);        // path: a point in plot units, pen 2 or 3
void jvaclr(G_PLAKOR* g, int red, int green, int blue);   // colour
void jvabox(G_PLAKOR* g, int x, int y, int w, int h);     // fill: a rectangle in pixels
void jvaers(G_PLAKOR* g);                                // page: clears the window
void jvafin(G_PLAKOR* g);                                // finish: paint and the class end

// The class name of a plot-file name: the part after the last "/", cut at its first "." and at
// 60 characters, made a Java identifier (other characters become "_", a leading digit or a
// reserved word gets a "_"). out holds at least 64 bytes.
void java_class_name(const char* path, char* out);

// Makes a plot-file name that of its class: the directory part, the class name and ".java"
// (javac wants a public class in a file of its name). path is a field of 257 bytes.
void java_file_name(char* path);

}  // namespace plk
