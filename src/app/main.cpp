// TIVEL: start-up, the run and the farewell.
#include "app/CourseMain.h"

int main() { return runCourse("tivel"); }
