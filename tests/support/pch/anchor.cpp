// The translation unit the tests' shared precompiled headers are built with.
