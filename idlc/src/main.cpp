#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("idlc %s\n", IDLC_VERSION);
    return 0;
  }
  std::fprintf(stderr, "usage: idlc [-I DIR]... [-o OUTDIR] FILE.idl...\n");
  return 2;
}
