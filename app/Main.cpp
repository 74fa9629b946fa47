/*
 * Makes MyApp the program's application class, which the toolkit starts.
 */
#include "app/MyApp.h"

wxIMPLEMENT_APP(MyApp);
