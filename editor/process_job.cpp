// Jobs in forked processes: the child runs the work and writes "p <progress>" lines and then
// "a <answer>" (the answer's newlines escaped) into a pipe the editor reads without blocking.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "editor/job.h"

namespace editor {
namespace {

// Keeps each message on one line of the pipe. Backslashes are doubled so that a backslash followed
// by an n in the text is not read back as a newline.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string Unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An escape is taken as a pair: n gives a newline and another character stands for itself.
        // A lone backslash at the very end is kept as it is.
        if (text[i] == '\\' && i + 1 < text.size()) {
            out += text[++i] == 'n' ? '\n' : text[i];
        } else {
            out += text[i];
        }
    }
    return out;
}

void WriteAll(int fd, const std::string& text) {
    // A pipe may take fewer bytes than it is offered, so the rest is offered again from where the
    // last write stopped.
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

class ProcessJob : public Job {
  public:
    explicit ProcessJob(Work work) {
        int fds[2];
        if (::pipe(fds) != 0) {
            // The job is over before it began: poll returns true at once and failed() says why
            // there is no answer.
            ended_ = failed_ = true;
            return;
        }
        // The child gets a copy of the editor's memory, so the work and the level it captured are
        // there without being sent.
        pid_ = ::fork();
        if (pid_ < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            ended_ = failed_ = true;
            return;
        }
        if (pid_ == 0) {
            ::close(fds[0]);
            const int out = fds[1];
            const std::string answer =
                work([out](const std::string& p) { WriteAll(out, "p " + Escaped(p) + "\n"); });
            WriteAll(out, "a " + Escaped(answer) + "\n");
            // Nothing of the editor's process may run down in the copy: no destructors.
            ::_exit(0);
        }
        ::close(fds[1]);
        // The parent has just closed its writing end; while that stayed open, read would not
        // return 0 when the child ends.
        fd_ = fds[0];
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    }

    ~ProcessJob() override {
        if (fd_ >= 0)
            ::close(fd_);
        if (pid_ > 0) {
            // A job dropped while it runs is killed first, so the wait that follows is short. The
            // wait is needed in either case, or the dead child would remain as a zombie.
            if (!ended_)
                ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    bool poll() override {
        if (ended_)
            return true;
        char buffer[4096];
        // Empties the pipe until it has nothing more at present (read gives -1) or has been closed
        // (read gives 0).
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0) {
                pending_.append(buffer, static_cast<size_t>(n));
                continue;
            }
            if (n == 0)
                ended_ = true;  // the child closed the pipe: it has ended
            break;
        }
        // Takes the complete lines and leaves a partial one in pending_ for the next poll. A later
        // progress line replaces an earlier one.
        for (size_t eol; (eol = pending_.find('\n')) != std::string::npos;) {
            const std::string line = pending_.substr(0, eol);
            pending_.erase(0, eol + 1);
            if (line.rfind("p ", 0) == 0) {
                progress_ = Unescaped(line.substr(2));
            } else if (line.rfind("a ", 0) == 0) {
                answer_ = Unescaped(line.substr(2));
                answered_ = true;
            }
        }
        if (ended_) {
            // Decided after the lines are taken, because the answer and the end of the pipe can
            // arrive in the same poll.
            failed_ = !answered_;
            ::waitpid(pid_, nullptr, 0);
            // Marks the child as already waited for, so the destructor does not wait on a number
            // the system may have given to another process.
            pid_ = -1;
        }
        return ended_;
    }

    const std::string& progress() const override { return progress_; }
    const std::string& answer() const override { return answer_; }
    bool failed() const override { return failed_; }

  private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string pending_, progress_, answer_;
    bool ended_ = false, answered_ = false, failed_ = false;
};

}  // namespace

std::unique_ptr<Job> StartProcessJob(Work work) {
    return std::make_unique<ProcessJob>(std::move(work));
}

}  // namespace editor
