/*
 * Forks a child with stdout and stderr sent to files in a TempDir, waits for it, then reads both
 * files back. Because output goes to files, a child that prints a lot cannot stall on a full pipe
 * during the wait.
 */
#include "support/Process.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace test {

ProcessResult runProcess(const std::vector<std::string>& args, const std::vector<std::string>& unset) {
  ProcessResult r;
  if (args.empty()) return r;
  TempDir dir("repairshop-proc");
  const auto outFile = dir / "stdout";
  const auto errFile = dir / "stderr";

  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // The child's environment, built here: after fork only async-signal-safe calls are allowed.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    bool drop = false;
    // The '=' test spares longer names: unsetting HOME drops HOME=/x but keeps HOMEDIR=/x.
    for (const auto& name : unset)
      drop |= std::strncmp(*e, name.c_str(), name.size()) == 0 && (*e)[name.size()] == '=';
    if (!drop) env.push_back(*e);
  }
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // _exit skips destructors, so a failed child does not delete the directory the parent still
    // reads.
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return r;
  // A child killed by a signal keeps exitCode at -1.
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  r.out = readText(outFile);
  r.err = readText(errFile);
  return r;
}

}  // namespace test
