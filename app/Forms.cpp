#include "app/Forms.h"

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit4.h"
#include "calendar_view/Unit3.h"
#include "scheduler/Unit5.h"
#include "scheduler/Unit6.h"
#include "scheduler/Unit7.h"
#include "scheduler/Unit8.h"
#include "scheduler/Unit9.h"

void CreateForms(plat::TApplication& application)
{
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(Form3);
    application.CreateForm(Form4);
    application.CreateForm(Form5);
    application.CreateForm(Form6);
    application.CreateForm(Form7);
    application.CreateForm(Form8);
    application.CreateForm(Form9);
}
