// Holds the test programs' precompiled headers (testing/CMakeLists.txt); it defines nothing.
