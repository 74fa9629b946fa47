// A model file that reaches into the application and the toolkit.
#include <wx/string.h>

#include "app/MyFrame.h"
#include "model/Vector3.h"
