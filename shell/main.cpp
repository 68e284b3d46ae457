// Program entry: platform options, then the PATCHKIT main program.
int patchkit_main(int argc, char** argv);
int main(int argc, char** argv) { return patchkit_main(argc, argv); }
