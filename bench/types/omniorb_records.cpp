// The alarm records in omniORB's mapping, encoded with its cdrMemoryStream in the code
// sets of a GIOP 1.2 connection: ISO-8859-1 characters and UTF-16 wide characters.
#include "alarm_records.h"

#include "eDORfmTypes.hh"

#include <omniORB4/cdrStream.h>
#include <omniORB4/codeSets.h>

namespace alarm_records
{
  namespace
  {
    const GIOP::Version giop_1_2 {1, 2};

    // omniORB sets up its code sets when its ORB starts; every stream made afterwards
    // takes its native code sets from there.
    CORBA::ORB_ptr orb ()
    {
      static CORBA::ORB_var const started = [] {
        int argc = 0;
        return CORBA::ORB_init (argc, nullptr);
      }();
      return started.in ();
    }

    // The code sets our runtime sends: ISO-8859-1 characters, UTF-16 wide characters.
    void use_code_sets (cdrStream &stream)
    {
      static omni::omniCodeSet::TCS_C *const chars = omni::omniCodeSet::getTCS_C (omni::omniCodeSet::ID_8859_1, giop_1_2);
      static omni::omniCodeSet::TCS_W *const wide = omni::omniCodeSet::getTCS_W (omni::omniCodeSet::ID_UTF_16, giop_1_2);
      stream.TCS_C (chars);
      stream.TCS_W (wide);
    }

    class Records : public Omniorb_Records
    {
    public:
      Records ()
      {
        records_.length (count);
        for (unsigned i = 0; i < count; ++i)
          fill (records_[i], i);
        use_code_sets (encoded_);
        records_ >>= encoded_;
      }

      std::size_t encode () const override
      {
        cdrMemoryStream out;
        use_code_sets (out);
        records_ >>= out;
        return out.bufSize ();
      }

      unsigned decode () const override
      {
        cdrMemoryStream in (encoded_.bufPtr (), encoded_.bufSize ());
        use_code_sets (in);
        eDORfm::ITAlmRecordSeq records;
        records <<= in;
        return records.length ();
      }

      std::string encoding () const override
      {
        return std::string (static_cast<const char *> (encoded_.bufPtr ()), encoded_.bufSize ());
      }

    private:
      eDORfm::ITAlmRecordSeq records_;
      cdrMemoryStream encoded_;
    };
  }

  std::unique_ptr<Omniorb_Records> make_omniorb_records ()
  {
    orb ();
    return std::make_unique<Records> ();
  }
}
