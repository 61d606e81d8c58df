#include "BackdropWnd.h"

#include "BackdropPages.h"
#include "BackdropPaint.h"
#include "Gdi.h"
#include "LoggingHost.h"
#include "SystemHost.h"
#include "WizardDriver.h"

#include <objbase.h>

BEGIN_MESSAGE_MAP(CBackdropWnd, CWnd)
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_TIMER()
END_MESSAGE_MAP()

CBackdropWnd::CBackdropWnd()
{
    ::CoInitialize(nullptr);
}

CBackdropWnd::~CBackdropWnd() = default;

void CBackdropWnd::OnPaint()
{
    CPaintDC dc(this);
    PaintBackdrop(m_hWnd, dc, m_hIcon);
}

HCURSOR CBackdropWnd::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}

void CBackdropWnd::OnTimer(UINT_PTR nIDEvent)
{
    KillTimer(nIDEvent);
    CBackdropPages pages(*this);
    CSystemHost system(*this);
    const CWizardHost host{pages, system};
    // The wizard always ends with 0; its log records the outcome.
    if (m_pLog == nullptr)
    {
        CWizardDriver(host, *this).Run();
        return;
    }
    CLoggingHost logged(host, *m_pLog);
    const CWizardResult result = CWizardDriver(logged.Host(), *this).Run();
    m_pLog->WriteLine("Outcome: " + DescribeOutcome(result));
}
