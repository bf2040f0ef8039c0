// A company held by another live process, the way another workstation's
// session holds it: the flock on the holder's hidden file beside the lock
// file, and the lock file itself unless that workstation makes none. The
// test process holds them; the programs it starts do not inherit them.
#pragma once

#include <string>

namespace arbill::e2e {

// The hidden file whose flock tells who holds the company.
std::string holder_file(const std::string& drive_dir, const std::string& code);

class CompanyHeldElsewhere {
 public:
  CompanyHeldElsewhere(const std::string& drive_dir, const std::string& code,
                       bool lock_file = true);
  ~CompanyHeldElsewhere() { let_go(); }
  CompanyHeldElsewhere(const CompanyHeldElsewhere&) = delete;
  CompanyHeldElsewhere& operator=(const CompanyHeldElsewhere&) = delete;

  bool held() const { return fd_ >= 0; }
  // The holder goes as a session that ends does: lock file, then flock.
  void let_go();
  // The holder dies: the flock goes, the lock file stays.
  void die();

 private:
  std::string lock_path_;
  std::string holder_path_;
  int fd_ = -1;
};

}  // namespace arbill::e2e
