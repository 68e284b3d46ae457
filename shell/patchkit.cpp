// placeholder
int patchkit_main(int, char**) { return 0; }
